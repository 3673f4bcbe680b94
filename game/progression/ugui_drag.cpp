#include "game/progression/ugui_drag.h"
#include "game/battle/player_controller.h"

#include "engine/check.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/battle/hero.h"
#include "game/core/game_rules.h"
#include "game/core/hero_panel_names.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"
#include "game/progression/field_highlight.h"
#include "game/progression/hero_classes.h"
#include "game/progression/swordsmen.h"

namespace game {

namespace {
constexpr int kWarriorPosition = 12;  // the Warrior is shown the position the tutorial uses
}  // namespace

std::string UGUIDrag::SlotLimitMessage(int heroUpNumber) {
  switch (heroUpNumber) {
    case 2:
      return "New heroes can be added after Stage 30.";
    case 3:
      return "New heroes can be added after Stage 50.";
    case 4:
      return "New heroes can be added after Stage 80.";
    default:
      break;
  }
  return heroUpNumber <= 1 ? "New heroes can be added after Stage 1."
                           : "This hero is already actively hunting in the field.";
}

// ---- Row state -----------------------------------------------------------------------------

void UGUIDrag::OnCreate() {
  FindSceneParts();
  unlck();
}

void UGUIDrag::OnFirstActive() {
  FindSceneParts();
  unlck();
}

void UGUIDrag::FindSceneParts() {
  if (!canvas) canvas = scene().Find(objects::kCanvas);
  if (!canvasGroup) canvasGroup = object().Get<engine::CanvasGroup>();
  if (!lockImg) lockImg = object().Find(objects::row::kLock);
}

void UGUIDrag::unlck() {
  if (!lockImg) lockImg = object().Find(objects::row::kLock);
  if (!lockImg) return;
  // A padlock tells that this class cannot join now: it is not on the field and no slot is
  // free. While a slot is free every row stays open, also when this runs after the slot
  // limit's own refresh (at start-up the rows start after the game manager).
  const PlayerController* field = PlayerController::instance(scene());
  const int placed = field ? static_cast<int>(field->players.size()) : 0;
  lockImg->SetActive(!IsHeroUp && placed >= StateOf(*this).UIManager.HeroUpnmber);
}

// ---- Drag ----------------------------------------------------------------------------------

void UGUIDrag::OnBeginDrag(engine::PointerEventData& data) {
  if (!IsHeroClass(isMen)) return;
  FindSceneParts();
  if (!ENGINE_CHECK(scene().log(), canvas, "UGUIDrag: no \"Canvas\" to drag a hero over")) return;
  DestroyModel();  // a model left from a drag that never ended
  PlayerController* field = PlayerController::instance(scene());

  // Light where the hero may go, while a slot is free.
  if (field && static_cast<int>(field->players.size()) < StateOf(*this).UIManager.HeroUpnmber) {
    if (isMen == 0) {
      if (static_cast<int>(field->ShotPos.size()) > kWarriorPosition)
        if (engine::Object* pos = field->ShotPos[kWarriorPosition].get(); pos && IsFreePosition(*pos))
          FadePosition(*pos, 1.0f);
    } else {
      FadePositions(field->ShotPos, 1.0f, true);
    }
  }
  // The class's model under the pointer.
  engine::Object* model = scene().Spawn(HeroModelTemplate(isMen), canvas.get());
  if (!model) return;  // the scene logged the missing template
  model->SetPosition(data.position);
  if (auto* h = model->Get<game::hero>()) h->IsMen = isMen;
  hero = model;
  if (auto* group = model->Get<engine::CanvasGroup>()) canvasGroup = group;
  offest = model->position() - data.position;
  level = StateOf(*this).PlayerController.Top(isMen);
  sprice = ClassPrice(StateOf(*this), isMen);
  // The drop must hit what lies under the model.
  if (canvasGroup) canvasGroup->blocksPointer = false;
}

void UGUIDrag::OnDrag(engine::PointerEventData& data) {
  if (hero) hero->SetPosition(data.position + offest);
}

void UGUIDrag::OnEndDrag(engine::PointerEventData& data) {
  if (!hero) return;
  PlayerController* field = PlayerController::instance(scene());
  if (field) FadePositions(field->ShotPos, 0.0f, false);
  engine::Object* hit = data.pointerOver;
  // Released over nothing.
  if (!hit) {
    DestroyModel();
    return;
  }
  // Over a placed hero.
  if (hit->tag() == "Player") {
    if (DropOnHero(*hit)) return;
  } else if (hit->tag() == "Pos" && IsFreePosition(*hit)) {
    // Over a free position.
    if (DropOnPosition(*hit)) return;
  }
  // 5, 6.
  CloseDrop();
}

void UGUIDrag::OnDeactivate() {
  // The release will not reach a switched-off row: the model must not stay on screen.
  if (!hero) return;
  if (PlayerController* field = PlayerController::instance(scene())) FadePositions(field->ShotPos, 0.0f, false);
  DestroyModel();
}

bool UGUIDrag::DropOnHero(engine::Object& hit) {
  engine::Object* placed = hit.parent();
  game::hero* placedHero = placed ? placed->Get<game::hero>() : nullptr;
  game::hero* dragged = hero->Get<game::hero>();
  if (!placedHero || !dragged || placedHero->IsMen != dragged->IsMen) return false;

  // The drop answers against the price the row showed when the drag began. What a level is
  // charged can be less once the class is reborn; the purchase tests each level against its
  // charge, so it never takes the balance below zero.
  if (StateOf(*this).wallet.Gold < sprice) {
    Prompt("Insufficient Gold");
    DestroyModel();
    return true;
  }
  if (level >= rules::kTopLevel) {
    Prompt("Max. Level");
    DestroyModel();
    return true;
  }
  DestroyModel();
  if (swordsmen* panel = object().Get<swordsmen>())
    panel->HeroLevelChange();
  else
    scene().log().Error("UGUIDrag: no swordsmen on " + object().path() + " to buy the level");
  PlayerController* field = PlayerController::instance(scene());
  if (field) field->heroLeveUp(*placed);
  placedHero->ChageAttack();
  if (field) field->fightes();
  if (UIManager* ui = UIManager::instance(scene())) ui->ChangeSprice();
  if (canvasGroup) canvasGroup->blocksPointer = true;
  Save();
  return true;
}

bool UGUIDrag::DropOnPosition(engine::Object& position) {
  PlayerController* field = PlayerController::instance(scene());
  const int placedCount = field ? static_cast<int>(field->players.size()) : 0;
  // The field is full for this stage.
  if (placedCount >= StateOf(*this).UIManager.HeroUpnmber) {
    Prompt(SlotLimitMessage(StateOf(*this).UIManager.HeroUpnmber));
    DestroyModel();
    return true;
  }
  // One hero per class.
  if (IsHeroUp) {
    Prompt("This hero is already in the field hunting for you.");
    return false;
  }
  // The fee must be covered: a placement never takes the balance below zero.
  UIManager* ui = UIManager::instance(scene());
  if (!ui || StateOf(*this).wallet.Gold < rules::kPlacementFee) {
    Prompt("Insufficient Gold");
    return false;
  }
  // Placed.
  engine::Object* model = hero.get();
  hero = nullptr;
  model->SetParent(&position, /*keepWorld=*/false);
  model->SetLocalPosition({0, 0});
  StateOf(*ui).wallet.Spend(rules::kPlacementFee);
  if (auto* h = model->Get<game::hero>()) h->ChageAttack();
  if (canvasGroup) canvasGroup->blocksPointer = true;
  if (field) field->fightes();
  IsHeroUp = true;
  for (auto& row : ui->HeroAttribute)
    if (auto* drag = row ? row->Get<UGUIDrag>() : nullptr) drag->unlck();
  // The save, the prices and the slot limit follow: the rows' padlocks above come first,
  // as the slot limit's markers go by them.
  StateOf(*this).heroPlaced.Notify(isMen);
  return true;
}

void UGUIDrag::CloseDrop() {
  DestroyModel();
  if (canvasGroup) canvasGroup->blocksPointer = true;
  Save();
}

void UGUIDrag::DestroyModel() {
  if (engine::Object* model = hero.get()) model->Destroy();
  hero = nullptr;
}

void UGUIDrag::Prompt(const std::string& text) {
  if (UIManager* ui = UIManager::instance(scene())) ui->PromptTxt(text);
}

void UGUIDrag::Save() {
  if (UIManager* ui = UIManager::instance(scene())) ui->SaveByJson();
}

void UGUIDrag::DescribeFields(engine::FieldList& out) const {
  out.Add("UGUIDrag.isMen", isMen);
  out.Add("UGUIDrag.IsHeroUp", IsHeroUp);
  out.Add("UGUIDrag.level", level);
  out.Add("UGUIDrag.sprice", sprice);
  out.Add("UGUIDrag.dragging", static_cast<bool>(hero));
}

}  // namespace game
