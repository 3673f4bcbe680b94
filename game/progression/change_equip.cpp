/*
 * Lets the player drag an object from one position to another. A drag lifts it onto the canvas and
 * shows the positions; the release lands it on a free position or sends it back where it came
 * from. `lifted_` is set only between the two, so moves and releases without a started drag do
 * nothing, and a deactivation in mid-drag brings the object home.
 */
#include "game/progression/change_equip.h"

#include "engine/check.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/battle/player_controller.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"
#include "game/progression/field_highlight.h"

namespace game {

void ChangeEquip::OnFirstActive() { FindSceneParts(); }

// Fills only what is still empty, so OnBeginDrag can call it again to retry a lookup that failed
// earlier.
void ChangeEquip::FindSceneParts() {
  if (!canvas) canvas = scene().Find(objects::kCanvas);
  if (!canvasGroup) canvasGroup = object().Get<engine::CanvasGroup>();
}

void ChangeEquip::OnDeactivate() {
  if (!lifted_) return;
  lifted_ = false;
  if (PlayerController* field = PlayerController::instance(scene())) FadePositions(field->ShotPos, 0.0f, false);
  Land(originalParent.get());
}

void ChangeEquip::Land(engine::Object* home) {
  if (!home) {
    // The position it came from is gone: it stays where it was dropped rather than vanish.
    scene().log().Error("ChangeEquip: the position " + object().name() + " left no longer exists");
    home = object().parent();
  }
  // Being placed at the parent's origin, the object snaps onto its position wherever it was
  // released.
  if (home && home != object().parent()) object().SetParent(home, /*keepWorld=*/false);
  object().SetLocalPosition({0, 0});
  if (canvasGroup) canvasGroup->blocksPointer = true;
}

void ChangeEquip::OnBeginDrag(engine::PointerEventData& data) {
  FindSceneParts();
  if (!ENGINE_CHECK(scene().log(), canvas, "ChangeEquip: no \"Canvas\" to lift " + object().path() + " onto")) return;
  if (PlayerController* field = PlayerController::instance(scene())) FadePositions(field->ShotPos, 1.0f, true);
  originalParent = object().parent();
  object().SetParent(canvas.get(), /*keepWorld=*/true);
  // Keeps the grabbed spot under the pointer. With the object at (100, 40) and the pointer at (90,
  // 30) the offset is (10, 10), so a pointer at (200, 50) puts the object at (210, 60).
  offset = object().position() - data.position;
  // Otherwise the dragged object itself would lie under the pointer and hide the position beneath
  // it from `pointerOver`. Land turns this back on.
  if (canvasGroup) canvasGroup->blocksPointer = false;
  lifted_ = true;
}

void ChangeEquip::OnDrag(engine::PointerEventData& data) {
  if (lifted_) object().SetPosition(data.position + offset);
}

void ChangeEquip::OnEndDrag(engine::PointerEventData& data) {
  if (!lifted_) return;
  lifted_ = false;
  if (PlayerController* field = PlayerController::instance(scene())) FadePositions(field->ShotPos, 0.0f, false);

  engine::Object* target = data.pointerOver;
  engine::Object* landing = originalParent.get();
  // A position that is taken is no landing place: the object returns home and nothing is swapped.
  if (target && target->tag() == "Pos" && IsFreePosition(*target)) landing = target;
  Land(landing);
  // A release over nothing saves nothing; any other release saves, moved or not.
  const bool save = target != nullptr;
  if (save)
    if (UIManager* ui = UIManager::instance(scene())) ui->SaveByJson();
}

}  // namespace game
