// Hero cards and the card refresher.
//
// HeroCard sits on the "Prefabs/card/hero" template and shows its class's portrait for the
// class level when it first becomes active (Change). CardManger spawns one random card
// (hero, medicine or skill) under its own object per call; nothing in the game calls it,
// the scene may bind a control to it.
#pragma once
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/widgets.h"

namespace game {

class HeroCard : public engine::Component {
  ENGINE_COMPONENT(HeroCard)
 public:
  int HeroId = 0;                   // class index; 0..2 have pictures
  engine::Ref<engine::Image> hero;  // the image that shows the class

  void OnFirstActive() override { Change(); }
  // The picture for HeroId and the class level; other classes keep their sprite.
  void Change();
  void DescribeFields(engine::FieldList& out) const override;
};

// What the refresher sets on a skill card: the boost it stands for (SkillIdex: 1 attack
// speed, 2 double damage, 3 double gold). The skill card's component takes it.
class SkillCardIndex {
 public:
  virtual ~SkillCardIndex() = default;
  virtual void SetSkillIdex(int index) = 0;
};

// One draw of the refresher.
struct CardDraw {
  enum Kind { None, Hero, Medicine, Skill };
  Kind kind = None;
  int heroId = -1;                      // Hero: the HeroId to set, -1 to keep the template's
  bool showShoter = false;              // Hero: show the card's child "shoter"
  const char* medicineChild = nullptr;  // Medicine: "Exp", "power" or none
  int skillIndex = 0;                   // Skill: SkillIdex to set, 0 to keep the template's
};

class CardManger : public engine::Component {
  ENGINE_COMPONENT(CardManger)
 public:
  int heronumber = 0;  // weight of "no card" in Refreshcard (scene)

  // One card, weighted by heronumber + 1000.
  void Refreshcard();
  // One card from the second, smaller table.
  void Refreshcard1();

  // The table rows: a in 1..heronumber+1000 and b in 1..100 for Refreshcard; a in 10..60
  // and c in 1..19 for Refreshcard1.
  static CardDraw DrawFirst(int a, int b);
  static CardDraw DrawSecond(int a, int c);

  void DescribeFields(engine::FieldList& out) const override;

 private:
  void Spawn(const CardDraw& draw);
  // Uniform in [low, high], both ends included.
  int Roll(int low, int high);
};

}  // namespace game
