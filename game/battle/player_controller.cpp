/*
 * Tracks the heroes on the field, plays short effects on them and passes skill calls to the
 * SkillStrikeService on the same object. A position counts as occupied when it has exactly one
 * child, the hero model. Effects are spawned as children of a hero and handed to violenttime,
 * whose routine destroys them.
 */
#include "game/battle/player_controller.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "game/core/game_state.h"
#include "game/core/names.h"

namespace game {

namespace {

constexpr int kFieldPositions = 15;
constexpr float kViolentStep = 1.5f;  // seconds of one violenttime step

// Counts `timer` steps of 1.5 s down and destroys the object when the count reaches 0.
engine::Routine DestroyAfterSteps(int timer, engine::Ref<engine::Object> target) {
  // With timer 2 the count is 1 after 1.5 s and 0 after 3 s, when the target is destroyed; one
  // more wait takes it to -1 and ends the loop. The Ref is tested because the target may have gone
  // during the waits.
  while (timer >= 0) {
    co_await engine::Wait{kViolentStep};
    timer -= 1;
    if (timer == 0 && target) target->Destroy();
  }
}

}  // namespace

PlayerController* PlayerController::instance(engine::Scene& scene) {
  return StateOf(scene).shared.Find<PlayerController>(scene, FirstActive<PlayerController>);
}

void PlayerController::fightes() {
  players.clear();
  // Children past the fifteenth are ignored, and a field with fewer is not read past its end.
  const int count = std::min(object().childCount(), kFieldPositions);
  for (int i = 0; i < count; ++i) {
    engine::Object* position = object().child(i);
    // A hero already on its way out (destroyed this frame) no longer counts.
    if (position->childCount() == 1 && !position->child(0)->destroyPending()) players.emplace_back(position->child(0));
  }
}

void PlayerController::heroLeveUp(engine::Object& model) {
  engine::Object* effect = scene().Spawn(templates::kLevelup, &model);
  if (!effect) return;  // the scene logged the missing template
  effect->SetLocalPosition({0, 0});
  violenttime(1, *effect);
}

void PlayerController::violenttime(int timer, engine::Object& obj) {
  StartRoutine(DestroyAfterSteps(timer, engine::Ref<engine::Object>(&obj)));
}

void PlayerController::violentBuff() { PlayOnEveryHero(templates::kViolentEffect); }
void PlayerController::wildBuff() { PlayOnEveryHero(templates::kWildEffect); }

// Reads the positions directly instead of `players`, so the result does not depend on when fightes
// last ran.
void PlayerController::PlayOnEveryHero(const char* effectTemplate) {
  const int count = std::min(object().childCount(), kFieldPositions);
  for (int i = 0; i < count; ++i) {
    engine::Object* position = object().child(i);
    if (position->childCount() != 1) continue;
    engine::Object& hero = *position->child(0);
    engine::Object* effect = scene().Spawn(effectTemplate, &hero);
    // Every hero gets the same template, so once it is missing the remaining positions would fail
    // too.
    if (!effect) return;  // the scene logged the missing template
    effect->SetLocalPosition({0, hero.localPosition().y + 100});
    violenttime(2, *effect);
  }
}

SkillStrikeService* PlayerController::StrikeService() {
  SkillStrikeService* service = object().Get<SkillStrikeService>();
  if (!service)
    errors_.Report(scene().log(), "PlayerController: no hero skills on \"" + object().path() + "\"; skills do nothing");
  return service;
}

// Taking the method as a pointer lets the casts and strikes of all five classes share one null
// check; SKillTime and CardDisappear have other signatures and repeat it.
void PlayerController::Strikes(void (SkillStrikeService::*op)(int, engine::Object*), int heroClass,
                               engine::Object* aim) {
  if (SkillStrikeService* service = StrikeService()) (service->*op)(heroClass, aim);
}

void PlayerController::SKillTime(int timer, int a, engine::Object* _transform) {
  if (SkillStrikeService* service = StrikeService()) service->SKillTime(timer, a, _transform);
}

void PlayerController::CardDisappear(engine::Object& _transform) {
  if (SkillStrikeService* service = StrikeService()) service->CardDisappear(_transform);
}

void PlayerController::DescribeFields(engine::FieldList& out) const {
  // This is the size left by the last fightes call; a hero destroyed since then is still counted.
  out.Add("PlayerController.players", static_cast<int>(players.size()));
  out.Add("PlayerController.ShotPos", static_cast<int>(ShotPos.size()));
}

}  // namespace game
