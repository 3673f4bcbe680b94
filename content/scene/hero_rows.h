// Scene content of hero progression: the hero panel rows (draggable portraits), each
// class's attribute panel, and the card and level-up effect templates.
//
//   engine::Object* panel = BuildAttributePanel(getcard, 0);       // getcard's child
//   engine::Object* row = BuildHeroRow(cardSlot, 0, {72, 250}, *panel);
//
// Positions are canvas coordinates (720 x 1280, y up), as in scene_kit.h.
#pragma once
#include "engine/math.h"

namespace engine {
class Object;
class Resources;
}  // namespace engine

namespace content {

// The class's attribute panel ("AttributePanel<class>", hidden): header with the class icon,
// level and damage texts, the tabs "AttributeToggle" (talents) and "SkillToggle", the five
// talent rows under "Talent", the star area "Attribute/breakthrough" and the five skill
// buttons "Attribute/Btn_6".."Btn_10", the rebirth confirmation "Panel" and the reward
// dialog "rewardPanel". It is drawn over the battle field.
engine::Object* BuildAttributePanel(engine::Object& parent, int heroClass);

// The class's hero panel row ("HeroAttribute<class>"), a 128 x 128 portrait centred on
// `center`: swordsmen (bound to `attributePanel`), UGUIDrag, a canvas group and a button
// that opens the attribute panel; children "lock", "levelicon", "remind" and "sprice".
engine::Object* BuildHeroRow(engine::Object& parent, int heroClass, engine::Vec2 center,
                             engine::Object& attributePanel);

// Gives the field object "Player" under `ui` its PlayerController and the hero skills'
// SkillStrikes: the children tagged "Pos" become ShotPos in order; right after "Boss" come
// "AllButtle" (projectiles and hero strikes), "skillPos" (the skills' strikes) and the
// floating layer (numbers and the dragged skill marker), so all of them draw over heroes
// and monsters and under the interface.
void AttachHeroField(engine::Object& ui);

// "Prefabs/card/hero", "Prefabs/card/Medicine" and "Prefabs/effects/Levelup".
void RegisterHeroCardTemplates(engine::Resources& resources);

}  // namespace content
