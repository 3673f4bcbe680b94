// NewbieGuide: the guided first hunt, on the game manager's child "NewbieGuide", which the
// save loader switches on when there is no save file (a first start).
//
// The Warrior introduces himself, a little pig (the tutorial monster "Prefabs/monster/5",
// 100 hit points) walks in, the player drags the Warrior onto the field, the pig falls to
// his 120-damage blow, and the player drags the Warrior's portrait onto him again to buy a
// level. The stage controller on "Boss" stays off until the end, so no wave comes before.
//
// Its steps (GuideStep, counted by `number` from 2 to 11) run in order. A step acts when its
// timer has run out or on the next press anywhere; the two that ask something of the player
// (place the Warrior, level him up) show the pointing hand again each time and go on only
// once it is done.
//
// Scene parts (set by the scene): BlackBg (a dark full-screen image that takes every press
// while the guide talks), ChoseBlack (the overlay while the player acts: dark everywhere
// but over the Warrior's portrait and the field position the guide points at), Promt (the
// speech box; its first text shows the words), halo (the pointing hand, with the animation
// trigger "IsTrue") and halo_1 (the target marker where the hand's move ends).
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"
#include "game/core/money.h"

namespace game {

// One step of the guide: the step after it, the seconds its timer is set to once it has
// acted, whether it waits for the player, and the words it shows (none for a silent step).
struct GuideStep {
  int number;
  int next;
  float timer;
  bool waitsForPlayer;
  const char* words;
};

class NewbieGuide : public engine::Component {
  ENGINE_COMPONENT(NewbieGuide)

 public:
  static constexpr int kFirstStep = 2;
  static constexpr int kLastStep = 11;
  static constexpr double kPigHitPoints = 100;
  static constexpr Money kWarriorBlow = 120;
  static constexpr int kTargetPosition = 12;  // the field position the Warrior is shown
  static constexpr const char* kWelcome =
      "Welcome to <color=#FF0000>Dunmerrow World</color>!\nI am a Clan Warrior:<color=#FF0000>Soldier "
      "Pie</color>!\nDone with the introduction! Let's hunt!!!";

  // The step `number` (2..11); null for any other number.
  static const GuideStep* StepOf(int number);

  // ---- Scene parts --------------------------------------------------------------------------
  engine::Ref<engine::Image> BlackBg;
  engine::Ref<engine::Object> ChoseBlack;
  engine::Ref<engine::Object> Promt;
  engine::Ref<engine::Object> halo;
  engine::Ref<engine::Object> halo_1;
  engine::Ref<engine::Object> Boss;  // "Boss", carrying the stage controller

  // ---- State --------------------------------------------------------------------------------
  engine::Vec2 _vector;  // where the hand's move starts: the Warrior's portrait
  int number = kFirstStep;
  float nextTimer = 4;
  engine::Ref<engine::Object> obj;  // the tutorial monster

  void OnCreate() override;
  void OnFirstActive() override;
  void OnFrame() override;
  void DescribeFields(engine::FieldList& out) const override;

 private:
  void RunStep();
  // The step `step` does; true when it is done (a waiting step may not be).
  bool Act(int step);
  void SpawnPig();
  void Speech(const char* words);
  void SetWords(const char* words);
  void FadeBlack(float alpha);
  void Gesture();
  void Show(engine::Object* o, bool shown);
  void SwitchBoss(bool on);
  void Log(const std::string& eventName);
  bool HeroOnField() const;
  bool WarriorLevelled() const;
  engine::Object* WarriorRow() const;
};

}  // namespace game
