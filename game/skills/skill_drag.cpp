/*
 * Lets the player use a boost card by dragging it. The card stays in place while a copy of it,
 * held in `hero`, follows the pointer from OnBeginDrag through OnDrag to OnEndDrag. Where the copy
 * is let go decides what follows: over the tray or over nothing it is just removed, over anything
 * else the card's boost is offered through panelBtn, or the player is told to wait if it already
 * runs.
 */
#include "game/skills/skill_drag.h"

#include "engine/check.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/battle/player_controller.h"
#include "game/core/game_state.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"
#include "game/skills/panel_btn.h"

namespace game {

namespace {
constexpr float kCopyScale = 0.8f;
constexpr const char* kTrayTag = "collection";
}  // namespace

void SkillDrag::OnFirstActive() {
  engine::Object& self = object();
  moreGold = self.Find(templates::kGoldFace);
  violent = self.Find(templates::kSpeedFace);
  wild = self.Find(templates::kDamageFace);
  ShoterSkill = self.Find(templates::kArcherFace);
  SwordSkill = self.Find(templates::kWarriorFace);
  canvas = scene().Find(objects::kCanvas);
  canvasGroup = self.Get<engine::CanvasGroup>();
  engine::Object* face = SkillIdex == 1   ? violent.get()
                         : SkillIdex == 2 ? wild.get()
                         : SkillIdex == 3 ? moreGold.get()
                                          : nullptr;
  // An index outside 1 to 3 shows no face. The other faces are not switched off here, so they keep
  // whatever state the template gave them.
  if (face) face->SetActive(true);
}

void SkillDrag::BuyOnClick() {
  if (moreGold) moreGold->SetActive(true);
  if (buyBtn) buyBtn->SetActive(false);
}

// Reads the flags BoostTimers sets and clears. Only cards are held back this way; the boost bar
// opens its offer even while the boost runs.
bool SkillDrag::BoostRunning() const {
  switch (SkillIdex) {
    case 1:
      return StateOf(*this).UIManager.IsAttackSpeed;
    case 2:
      return StateOf(*this).UIManager.IsAttack;
    case 3:
      return StateOf(*this).UIManager.IsMoreGold;
    default:
      return true;  // no boost to open: told to wait, like a running one
  }
}

// ---- Drag -----------------------------------------------------------------------------------

void SkillDrag::OnBeginDrag(engine::PointerEventData& data) {
  if (!canvas) canvas = scene().Find(objects::kCanvas);
  if (!ENGINE_CHECK(scene().log(), canvas, "SkillDrag: no \"Canvas\" to drag a card over")) return;
  DestroyCopy();  // a copy left from a drag that never ended
  if (PlayerController* field = PlayerController::instance(scene())) field->fightes();
  engine::Object* copy = scene().Spawn(object(), nullptr);
  if (!copy) return;
  copy->SetPosition(data.position);
  copy->SetScale({kCopyScale, kCopyScale});
  canvasGroup = copy->Get<engine::CanvasGroup>();
  // Placed and scaled first, then moved under the canvas with its world placement kept. The offset
  // is measured after that, so any shift from the new parent stays constant during the drag.
  copy->SetParent(canvas.get(), /*keepWorld=*/true);
  offest = copy->position() - data.position;
  // The copy lies right under the pointer; if it blocked it, the release would find the copy
  // itself instead of what is beneath.
  if (canvasGroup) canvasGroup->blocksPointer = false;
  hero = copy;
}

void SkillDrag::OnDrag(engine::PointerEventData& data) {
  if (hero) hero->SetPosition(data.position + offest);
}

void SkillDrag::OnEndDrag(engine::PointerEventData& data) {
  engine::Object* copy = hero.get();
  if (!copy) return;
  engine::Object* over = data.pointerOver;
  if (!over) {
    DestroyCopy();
    return;
  }
  if (over->tag() != kTrayTag) {
    // Has to come before DestroyCopy, as it works on the copy.
    if (PlayerController* field = PlayerController::instance(scene())) field->CardDisappear(*copy);
    DestroyCopy();
    if (BoostRunning()) {
      if (UIManager* ui = UIManager::instance(scene())) ui->PromptTxt("Please use it later.");
    } else {
      OpenBoostOffer();
    }
  } else {
    DestroyCopy();
  }
  if (canvasGroup) canvasGroup->blocksPointer = true;
}

void SkillDrag::OnDeactivate() {
  // The release will not reach a switched-off card: its copy must not stay on screen.
  DestroyCopy();
}

// Card and offer numbers differ: card 1 is ATK SPD X2, which is offer 2. Any other index gives 0
// and opens nothing. The unlock stage is left to OpenOffer, which prompts if the boost is still
// locked.
void SkillDrag::OpenBoostOffer() {
  // The boost bar's offers are numbered 1 Double Gold, 2 ATK SPD X2, 3 Double DMG.
  const int offer = SkillIdex == 1 ? 2 : SkillIdex == 2 ? 3 : SkillIdex == 3 ? 1 : 0;
  UIManager* ui = UIManager::instance(scene());
  panelBtn* bar = ui ? ui->object().Get<panelBtn>() : nullptr;
  if (offer && bar) bar->OpenOffer(offer);
}

// Can be called with no copy up. Clearing `hero` also ends the drag: later OnDrag and OnEndDrag
// calls find nothing to move or release.
void SkillDrag::DestroyCopy() {
  if (engine::Object* copy = hero.get()) copy->Destroy();
  hero = nullptr;
}

void SkillDrag::DescribeFields(engine::FieldList& out) const {
  out.Add("SkillDrag.SkillIdex", SkillIdex);
  out.Add("SkillDrag.dragging", static_cast<bool>(hero));
}

}  // namespace game
