/*
 * Drives a scripted tutorial as a small state machine: OnFrame counts a timer down and, when it
 * runs out or the pointer goes down, RunStep looks the current number up in a constant table, lets
 * Act perform that step and then moves on. Act answers whether the step is finished, so a step
 * that needs the player simply runs again until the field or the hero panel shows the result. The
 * stage controller is switched off at creation and on again by the last step, just before the
 * object is destroyed. The pig spawned early is kept in obj because a later step strikes it.
 */
#include "game/rewards/newbie_guide.h"

#include "engine/animator.h"
#include "engine/check.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "game/battle/boss_controller.h"
#include "game/battle/moster.h"
#include "game/battle/player_controller.h"
#include "game/core/hero_panel_names.h"
#include "game/core/manager_services.h"
#include "game/core/names.h"
#include "game/core/ui_manager.h"
#include "game/progression/swordsmen.h"

namespace game {

namespace {

constexpr int kPigNumber = 5;
constexpr int kPigAnchor = 8;  // the monster anchor the pig walks onto
constexpr float kPigStartX = 1000;
constexpr float kPigWalk = 0.6f;
constexpr float kFade = 0.5f;
constexpr float kDim = 0.3f;
constexpr float kHandMove = 1;

// Columns are number, next, timer, waitsForPlayer and words. The timer is the pause after the
// row's own step, not before it: with the initial 4 s, an idle player gets step 2 at 4 s, step 3
// about 2 s later and step 4 another 4 s after that. The last row names itself as next.
const GuideStep kSteps[] = {
    {2, 3, 2, false, nullptr},
    {3, 4, 4, false,
     "Spotted a little pig.Now <color=#FF0000>drag</color>\n me to the field.We will have roast suckling pig for "
     "supper!!!"},
    {4, 5, 2, false, nullptr},
    {5, 6, 4, false,
     "<color=#FF0000>Drag</color> me to the field so I can start hunting pigs!\n<color=#0e439b>Note: Beginners' "
     "guide is on a fixed routine. After that, all the 15 placement areas are available!</color>"},
    {6, 7, 1, true, nullptr},
    {7, 8, 4, false,
     "Congrats! We are having roast suckling pigs tonight!\nBut it almost ran away. My power is weak.\n "
     "<color=#0e439b> Please help increase my power!</color>"},
    {8, 9, 4, false,
     "<color=#FF0000>Drag</color> my icon to meagain to upgrade my Hero Level.(Drag to upgrade)\n<color=#0e439b>PS: "
     "I will become stronger! Upgrade me to Lv. 30!</color>"},
    {9, 10, 1, true, nullptr},
    {10, 11, 2, false,
     "<color=#ec6912>Wow! Awesome! I can feel the upgraded power surging through me. Bring it "
     "on!</color>\n<color=#0e439b>PS: I don't want that old man to be my second partner! He is "
     "mean\xE2\x80\xA6</color>"},
    {11, 11, 0, false, nullptr},
};

}  // namespace

const GuideStep* NewbieGuide::StepOf(int n) {
  for (const GuideStep& s : kSteps)
    if (s.number == n) return &s;
  return nullptr;
}

// ---- Lifecycle -------------------------------------------------------------------------------

void NewbieGuide::OnCreate() {
  // No stage monster comes while the guide runs.
  Boss = scene().Find(objects::kBossAnchors);
  // Needs Boss from the line above. Only the controller component is disabled, so SpawnPig can
  // still read its anchors.
  SwitchBoss(false);
}

void NewbieGuide::OnFirstActive() {
  Log("guide_start");
  engine::Object* parent = object().parent();
  engine::Object* start =
      parent ? parent->Find(objects::Path({objects::kHeroPanel, objects::kHeroSlots, objects::kGuideStart})) : nullptr;
  if (start)
    _vector = start->position();
  else
    scene().log().Error("NewbieGuide: no \"getcard/CardSlot_Up/card_3\" for the hand to start from");
  Show(BlackBg ? &BlackBg->object() : nullptr, true);
  Show(Promt.get(), true);
  FadeBlack(kDim);
  SetWords(kWelcome);
}

void NewbieGuide::OnFrame() {
  nextTimer -= time().delta;
  // A press cuts the current wait short; RunStep then sets a fresh timer, so a frame runs one step
  // at most.
  if (nextTimer <= 0 || scene().input().pointerDown()) RunStep();
}

void NewbieGuide::RunStep() {
  const GuideStep* step = StepOf(number);
  if (!step) {
    scene().log().Error("NewbieGuide: no step " + std::to_string(number) + "; the guide ends");
    // An unknown number becomes the last step, so the stage controller is still switched on again
    // instead of staying off.
    number = kLastStep;
    step = StepOf(number);
  }
  const bool done = Act(step->number);
  // Act has destroyed the guide's object by now, so neither number nor timer is touched after the
  // last step.
  if (step->number == kLastStep) return;
  // An unfinished step keeps its number but still gets its timer: steps 6 and 9 come round again
  // after 1 s, or sooner on a press.
  if (done) number = step->next;
  nextTimer = step->timer;
}

// ---- The steps -------------------------------------------------------------------------------

bool NewbieGuide::Act(int step) {
  switch (step) {
    case 2:
      Show(Promt.get(), false);
      SpawnPig();
      FadeBlack(0);
      return true;
    case 4:
      Show(Promt.get(), false);
      // Only the Warrior's portrait opens; the others show their locks while the guide
      // leads (the field's one slot is his).
      if (UIManager* ui = UIManager::instance(scene()))
        for (size_t c = 0; c < ui->HeroAttribute.size(); ++c)
          if (engine::Object* row = ui->HeroAttribute[c].get())
            if (engine::Object* lock = row->Find(objects::row::kLock)) lock->SetActive(c != 0);
      FadeBlack(0);
      Show(halo.get(), true);
      // Index 12 needs at least 13 positions; with fewer, the fade is skipped and the step still
      // counts as done.
      if (PlayerController* field = PlayerController::instance(scene());
          field && static_cast<int>(field->ShotPos.size()) > kTargetPosition)
        if (engine::Object* target = field->ShotPos[kTargetPosition].get())
          if (auto* image = target->Get<engine::Image>()) engine::Tween::Fade(*image, 1, kFade);
      return true;
    case 6:
      Show(halo_1.get(), true);
      Gesture();
      // Checked after the gesture, so even the pass that finds the hero placed replays the hand
      // once; step 7 then hides it.
      return HeroOnField();
    case 7:
      // Without a pig the blow is skipped and the congratulation follows all the same.
      if (obj)
        if (auto* pig = obj->Get<Moster>()) pig->StartRoutine(pig->CuttimeDamage(1, kWarriorBlow, false));
      // `step` is still 7 below, so the words come from row 7; step 10 shares the scene change but
      // not the blow.
      [[fallthrough]];
    case 10:
      Show(halo_1.get(), false);
      Show(halo.get(), false);
      // Undoes what Gesture did: the speech box and the dark image return and the overlay goes.
      Show(Promt.get(), true);
      Show(BlackBg ? &BlackBg->object() : nullptr, true);
      Show(ChoseBlack.get(), false);
      FadeBlack(kDim);
      SetWords(StepOf(step)->words);
      return true;
    case 9:
      Show(halo_1.get(), true);
      Show(halo.get(), true);
      Gesture();
      return WarriorLevelled();
    case 11:
      Log("guide_complete");
      SwitchBoss(true);
      object().Destroy();
      return true;
    default:  // 3, 5, 8
      Speech(StepOf(step)->words);
      return true;
  }
}

// Puts the pig under anchor 8, which needs at least 9 anchors, starts it at local x 1000 and
// slides it to 0 in 0.6 s. If the anchor or the template is missing, obj stays empty; step 2 still
// counts as done and step 7 has nothing to strike.
void NewbieGuide::SpawnPig() {
  BossController* stage = Boss ? Boss->Get<BossController>() : nullptr;
  engine::Object* anchor =
      stage && static_cast<int>(stage->bossPos.size()) > kPigAnchor ? stage->bossPos[kPigAnchor].get() : nullptr;
  if (!ENGINE_CHECK(scene().log(), anchor,
                    "NewbieGuide: no monster anchor " + std::to_string(kPigAnchor) + " on \"Boss\" for the pig"))
    return;
  engine::Object* pig = scene().Spawn(templates::MonsterTemplate(kPigNumber), anchor);
  if (!pig) return;  // the scene logged the missing template
  obj = pig;
  pig->SetLocalPosition({kPigStartX, 0});
  engine::Tween::LocalMoveX(*pig, 0, kPigWalk);
  if (auto* moster = pig->Get<Moster>()) moster->MosterHp = kPigHitPoints;
  StateOf(*this).BossController.AllMonster.emplace_back(pig);
}

// Leaves BlackBg's active state alone, so it must be on already. That holds for steps 3, 5 and 8:
// only Gesture hides it, and steps 7 and 10 bring it back.
void NewbieGuide::Speech(const char* words) {
  Show(Promt.get(), true);
  FadeBlack(kDim);
  SetWords(words);
}

void NewbieGuide::SetWords(const char* words) {
  if (!Promt || !words) return;
  if (auto* text = Promt->GetInSubtree<engine::Text>(true)) text->SetText(words);
}

void NewbieGuide::FadeBlack(float alpha) {
  if (BlackBg) engine::Tween::Fade(*BlackBg, alpha, kFade);
}

// Runs the hand from the portrait to the marker in 1 s, the same as the timer of steps 6 and 9, so
// left alone the gesture loops. It also swaps the speech box and the dark image for the overlay.
void NewbieGuide::Gesture() {
  if (halo) {
    if (auto* animator = halo->Get<engine::Animator>()) animator->SetTrigger("IsTrue");
    engine::Object& hand = *halo;
    engine::Ref<engine::Object> handRef(&hand), target(halo_1);
    // A gesture that repeats starts over from the portrait.
    engine::Tween::KillAll(hand);
    // The zero-length move puts the hand at its start, and the visible move is chained to its end.
    // The callback holds refs, since either object may be gone by the time it runs.
    engine::Tween::Move(hand, _vector, 0).WhenDone([handRef, target] {
      if (handRef && target) engine::Tween::Move(*handRef, target->position(), kHandMove);
    });
  }
  Show(Promt.get(), false);
  Show(BlackBg ? &BlackBg->object() : nullptr, false);
  Show(ChoseBlack.get(), true);
}

// ---- Helpers ---------------------------------------------------------------------------------

void NewbieGuide::Show(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

void NewbieGuide::SwitchBoss(bool on) {
  BossController* stage = Boss ? Boss->Get<BossController>() : nullptr;
  if (stage)
    stage->SetEnabled(on);
  else
    scene().log().Error("NewbieGuide: no stage controller on \"Boss\"");
}

void NewbieGuide::Log(const std::string& eventName) {
  if (AdBridge* sdk = FindAdBridge(scene())) sdk->LogEvent(eventName);
}

engine::Object* NewbieGuide::WarriorRow() const {
  UIManager* ui = UIManager::instance(scene());
  return ui && !ui->HeroAttribute.empty() ? ui->HeroAttribute[0].get() : nullptr;
}

// Any hero on the field satisfies this, not the Warrior in particular; step 4 has left only his
// portrait unlocked.
bool NewbieGuide::HeroOnField() const {
  PlayerController* field = PlayerController::instance(scene());
  return field && !field->players.empty();
}

// False without a row or panel, so step 9 then keeps repeating.
bool NewbieGuide::WarriorLevelled() const {
  engine::Object* row = WarriorRow();
  swordsmen* panel = row ? row->Get<swordsmen>() : nullptr;
  return panel && panel->level >= 2;
}

void NewbieGuide::DescribeFields(engine::FieldList& out) const {
  out.Add("NewbieGuide.number", number);
  out.Add("NewbieGuide.nextTimer", nextTimer);
}

}  // namespace game
