/*
 * Moves a tappable box along a path of waypoints and, on a tap, works out its reward and hands it
 * to the dialog. On first activation the box jumps to the last waypoint and reads its place in the
 * reward cycle; OnFrame then steps it towards lower indexes until the path runs out. A tap and the
 * end of the path both finish in Vanish. The stored cycle moves on at the tap, whether or not the
 * reward is collected later, while an untapped box leaves it alone.
 */
#include "game/rewards/treasure_box_controller.h"

#include "engine/check.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "game/core/game_state.h"
#include "game/core/names.h"
#include "game/core/settings_keys.h"
#include "game/core/stage_gold.h"
#include "game/core/ui_manager.h"
#include "game/rewards/prompt_layer.h"

namespace game {

namespace {

float PlaneDistance(engine::Vec2 a, engine::Vec2 b) { return (b - a).length(); }

engine::Vec2 MoveTowards(engine::Vec2 from, engine::Vec2 to, float maxStep) {
  const engine::Vec2 d = to - from;
  const float length = d.length();
  if (length <= maxStep || length == 0) return to;
  return from + d * (maxStep / length);
}

}  // namespace

std::optional<TreasureBoxController::Offer> TreasureBoxController::OfferFor(const GameState& game, int indexNum,
                                                                            int checkPoint) {
  // Decided before the table lookup, so the stone box is offered even for a stage without hit
  // points. It sends the cycle back to 0; a gold box passes on its place plus one, so 2 leads to
  // 3, the stone box.
  if (indexNum == kStoneBox) return Offer{kStoneText, 1, 0};
  const auto gold = TreasureBoxGold(game.UIManager, checkPoint);
  if (!gold) return std::nullopt;
  return Offer{"You found " + UIManager::GoldShow(*gold), 0, indexNum + 1};
}

engine::Object* TreasureBoxController::Waypoint(int index) const {
  engine::Object* path = TreasureBoxPosition.get();
  return path && index >= 0 && index < path->childCount() ? path->child(index) : nullptr;
}

// ---- Walking ---------------------------------------------------------------------------------

void TreasureBoxController::OnFirstActive() {
  TreasureBoxPosition = scene().Find(objects::kTreasureBoxPath);
  if (!TreasureBoxPosition || TreasureBoxPosition->childCount() == 0) {
    scene().log().Error("TreasureBoxController: no waypoints under \"TreasureBoxPosition\"; the box goes");
    Vanish();
    return;
  }
  i = TreasureBoxPosition->childCount() - 1;
  object().SetPosition(Waypoint(i)->position());
  engine::Ref<TreasureBoxController> ref(this);
  if (auto* button = object().Get<engine::Button>())
    button->onClick.AddListener([ref] {
      if (ref) ref->Suprice();
    });
  const engine::Prefs& prefs = scene().prefs();
  Index_Num = keys::Exists(prefs, keys::BoxNum) ? keys::Get(prefs, keys::BoxNum) : 0;
}

void TreasureBoxController::OnFrame() {
  engine::Object* target = Waypoint(i);
  if (!target) return;  // gone with its path; Vanish has run
  engine::Object& box = object();
  // Measured before the move, so a box that lands on its waypoint in this frame turns to the next
  // one in the following frame.
  des = PlaneDistance(box.position(), target->position());
  box.SetPosition(MoveTowards(box.position(), target->position(), kSpeed * time().delta));
  if (des < kArrived && i > 0) i -= 1;
  // `i` may just have dropped, so the distance is taken again to the waypoint now ahead.
  if (engine::Object* next = Waypoint(i)) des = PlaneDistance(box.position(), next->position());
  // True on arrival at waypoint 1, when `i` drops to 0; a path with a single waypoint ends in the
  // first frame.
  if (i == 0) Vanish();
}

void TreasureBoxController::Vanish() {
  // With the listeners gone, a further tap on the button cannot open a second offer.
  if (auto* button = object().Get<engine::Button>()) button->onClick.RemoveAllListeners();
  object().Destroy();
}

// ---- The tap ---------------------------------------------------------------------------------

void TreasureBoxController::Suprice() {
  const auto offer = OfferFor(StateOf(*this), Index_Num, StateOf(*this).UIManager.CheckPoint);
  if (!offer) {
    scene().log().Error("TreasureBoxController: no boss hit points for stage " +
                        std::to_string(StateOf(*this).UIManager.CheckPoint) + "; the box offers nothing");
    Vanish();
    return;
  }
  PromptTxt(offer->text, offer->index);
  keys::Set(scene().prefs(), keys::BoxNum, offer->next);
  Vanish();
}

void TreasureBoxController::PromptTxt(const std::string& text, int index) {
  engine::Object* dialog = scene().Find(objects::Path({objects::kCanvas, objects::kTreasureBoxDialog}));
  PromptLayer* layer = dialog ? dialog->Get<PromptLayer>() : nullptr;
  if (!ENGINE_CHECK(scene().log(), layer, "TreasureBoxController: no reward dialog \"Canvas/ImgPromptTreasureBox\""))
    return;
  dialog->SetActive(true);
  dialog->MoveToLast();  // over any box still walking
  layer->Textcontrol(text, index);
}

void TreasureBoxController::DescribeFields(engine::FieldList& out) const {
  out.Add("TreasureBoxController.i", i);
  out.Add("TreasureBoxController.des", des);
  out.Add("TreasureBoxController.Index_Num", Index_Num);
}

}  // namespace game
