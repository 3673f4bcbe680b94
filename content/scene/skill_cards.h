// Skill cards: the template "Prefabs/card/Skill" and the card tray of the hero panel.
//
// A skill card (SkillDrag) is a card with one face per boost ("violent" ATK SPD X2, "wild"
// Double DMG, "MoreGold" Double Gold, plus the never-shown class faces "ShoterSkill" and
// "SwordSkill") and a buy button "buyBtn" bound to BuyOnClick. The tray "SkillCards" holds
// the three boost cards; the tray and everything of it that takes the pointer is tagged
// "collection", so a card dropped back onto the tray is simply put back.
#pragma once
#include "engine/math.h"

namespace engine {
class Object;
class Resources;
}  // namespace engine

namespace content {

// A skill card on `root` for boost `skillIdex` (1..3), its buy button shown or not.
void BuildSkillCard(engine::Object& root, int skillIdex, bool buyButton);
// The tray centred on `center` with the three boost cards.
engine::Object* BuildSkillCardTray(engine::Object& parent, engine::Vec2 center);
void RegisterSkillCardTemplate(engine::Resources& resources);

}  // namespace content
