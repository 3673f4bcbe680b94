// HeroSkillLink: what a field hero hands over to the skill system.
//
// The skill charge, the release gesture and the casts belong to the hero skills
// (game/skills/hero_skill.h), which put an implementation of this interface on every hero
// model. The hero's own entry points (Skillfree, SkillfreeOnClick, SkillfreeOnClickTwo and
// the gesture in its frame) forward here; a hero without one never charges a skill.
#pragma once

namespace engine {
class Object;
}

namespace game {

class hero;

class HeroSkillLink {
 public:
  virtual ~HeroSkillLink() = default;
  // One more attack toward the class's skill.
  virtual void Skillfree(hero& h) = 0;
  // One frame of the drag that releases a charged skill.
  virtual void ReleaseGesture(hero& h) = 0;
  // A manual cast of class a aimed at `aim`, and a strike of class a at `aim` with no delay.
  virtual void SkillfreeOnClick(int a, engine::Object* aim) = 0;
  virtual void SkillfreeOnClickTwo(int a, engine::Object* aim) = 0;
};

}  // namespace game
