/*
 * Picks portraits for hero cards and deals random cards. A deal has two halves: the static draw
 * functions turn rolled numbers into a CardDraw without touching the scene, then Spawn creates the
 * matching template under this object and applies the draw to it. Odds are therefore changed in
 * the draw functions alone, and a new kind of card needs a branch in Spawn as well.
 */
#include "game/progression/hero_card.h"

#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "game/core/game_state.h"
#include "game/core/names.h"

namespace game {

// ---- HeroCard ------------------------------------------------------------------------------

void HeroCard::Change() {
  // An image already assigned is kept; the child lookup is the fallback.
  if (!hero)
    if (engine::Object* child = object().Find(templates::kHeroCardPicture)) hero = child->Get<engine::Image>();
  if (!hero) return;
  // Upper ends belong to the lower band: level 10 gives 1, 11 and 20 give 2, 21 gives 3.
  auto banded = [](int classLevel) { return classLevel <= 10 ? 1 : classLevel <= 20 ? 2 : 3; };
  switch (HeroId) {
    case 0:
      // Class 0 has a single step, so at level 21 it still asks for picture 2 where classes 1 and
      // 2 ask for 3.
      hero->SetSprite(PortraitSprite(0, StateOf(*this).PlayerController.SwordTop <= 10 ? 1 : 2));
      break;
    case 1:
    case 2:
      hero->SetSprite(PortraitSprite(HeroId, banded(StateOf(*this).PlayerController.Top(HeroId))));
      break;
    default:
      break;
  }
}

void HeroCard::DescribeFields(engine::FieldList& out) const { out.Add("HeroCard.HeroId", HeroId); }

// ---- CardManger ----------------------------------------------------------------------------

CardDraw CardManger::DrawFirst(int a, int b) {
  // `a` picks one of three rows weighing 800, 150 and 50 in 1000, and `b` is a percentage within
  // that row. For example, a = 900 with b = 95 lands in the second row and gives skill 2. Hero
  // cards exist in the first row alone, at 4 in 100. An `a` outside 1..1000 leaves the kind at
  // None.
  CardDraw d;
  auto hero = [&](int id) {
    d.kind = CardDraw::Hero;
    d.heroId = id;
  };
  auto medicine = [&](const char* child) {
    d.kind = CardDraw::Medicine;
    d.medicineChild = child;
  };
  auto skill = [&](int index) {
    d.kind = CardDraw::Skill;
    d.skillIndex = index;
  };
  if (a >= 1 && a <= 800) {
    if (b <= 2)
      hero(1);
    else if (b <= 4)
      hero(2);
    else if (b <= 70)
      medicine("Exp");
    else if (b <= 90)
      medicine("power");
    else
      skill(3);
  } else if (a >= 801 && a <= 950) {
    if (b <= 30)
      medicine("power");
    else if (b <= 90)
      medicine("Exp");
    else
      skill(2);
  } else if (a >= 951 && a <= 1000) {
    if (b <= 50)
      medicine("Exp");
    else if (b <= 70)
      medicine(nullptr);
    else if (b <= 80)
      skill(0);
    else
      medicine("Exp");
  }
  return d;
}

// With `a` rolled in 10..60, Exp, power and hero get ten values each and skill the remaining 21.
CardDraw CardManger::DrawSecond(int a, int c) {
  CardDraw d;
  if (a <= 19) {
    d.kind = CardDraw::Medicine;
    d.medicineChild = "Exp";
  } else if (a <= 29) {
    d.kind = CardDraw::Medicine;
    d.medicineChild = "power";
  } else if (a <= 39) {
    d.kind = CardDraw::Hero;
    // Of the 19 values of `c`, the ten from 10 up set class 1 and its ribbon; below that the card
    // keeps the template's class.
    if (c >= 10) {
      d.heroId = 1;
      d.showShoter = true;
    }
  } else {
    d.kind = CardDraw::Skill;
  }
  return d;
}

int CardManger::Roll(int low, int high) { return scene().random().Range(low, high + 1); }

void CardManger::Refreshcard() {
  // With heronumber at 500 the roll runs to 1500, so one call in three deals nothing; at 0 every
  // roll reaches the table.
  const int a = Roll(1, heronumber + 1000);
  if (a > 1000) return;  // the "no card" weight: nothing else is drawn
  Spawn(DrawFirst(a, Roll(1, 100)));
}

void CardManger::Refreshcard1() {
  const int a = Roll(10, 60);
  // The second roll only matters for a hero card.
  const int c = (a >= 30 && a <= 39) ? Roll(1, 19) : 0;
  Spawn(DrawSecond(a, c));
}

void CardManger::Spawn(const CardDraw& draw) {
  const char* path = draw.kind == CardDraw::Hero       ? templates::kHeroCard
                     : draw.kind == CardDraw::Medicine ? templates::kMedicineCard
                     : draw.kind == CardDraw::Skill    ? templates::kSkillCard
                                                       : nullptr;
  if (!path) return;
  engine::Object* card = scene().Spawn(path, &object());
  if (!card) return;  // the scene logged the missing template
  card->SetLocalPosition({0, 0});
  switch (draw.kind) {
    case CardDraw::Hero:
      if (auto* h = card->Get<HeroCard>(); h && draw.heroId >= 0) h->HeroId = draw.heroId;
      if (draw.showShoter)
        if (engine::Object* shoter = card->Find(templates::kHeroCardArcherRibbon)) shoter->SetActive(true);
      break;
    case CardDraw::Medicine:
      if (draw.medicineChild)
        if (engine::Object* child = card->Find(draw.medicineChild)) child->SetActive(true);
      break;
    case CardDraw::Skill:
      if (draw.skillIndex > 0) {
        // The card's components are searched by interface, so this code needs no knowledge of the
        // concrete skill card type.
        for (auto& c : card->components())
          if (auto* target = dynamic_cast<SkillCardIndex*>(c.get())) target->SetSkillIdex(draw.skillIndex);
      }
      break;
    case CardDraw::None:
      break;
  }
}

void CardManger::DescribeFields(engine::FieldList& out) const { out.Add("CardManger.heronumber", heronumber); }

}  // namespace game
