#include "game/battle/gold_drop.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "game/battle/battle_sound.h"
#include "game/core/ui_manager.h"

namespace game {

namespace {

constexpr float kHopSeconds = 0.2f;
constexpr float kFirstHopPower = 150;
constexpr float kSecondHopPower = 60;
constexpr float kPunchScale = 1.2f;
constexpr float kPunchSeconds = 0.1f;
constexpr float kFlying = 100;  // timer value once the flight has started: it never restarts

}  // namespace

int RangeFirstIncluded(engine::Random& random, int included, int excluded) {
  if (included < excluded) return random.Range(included, excluded);
  if (included > excluded) return random.Range(excluded + 1, included + 1);
  return included;
}

goldDrop::Scatter goldDrop::DrawScatter(engine::Random& random) {
  const int a = RangeFirstIncluded(random, -50, -200);
  const int b = RangeFirstIncluded(random, 100, -100);
  const int c = RangeFirstIncluded(random, a - 30, a - 90);
  const int d = RangeFirstIncluded(random, b - 20, b - 80);
  RangeFirstIncluded(random, 100, 150);  // drawn and not used; it keeps the draw sequence
  return {{static_cast<float>(a), static_cast<float>(b)}, {static_cast<float>(c), static_cast<float>(d)}};
}

void goldDrop::OnFrame() {
  // The countdown, then the flight, once.
  timer -= time().delta;
  if (timer <= 0) {
    timer = kFlying;
    FlyToCounter();
  }
  // The scatter starts on the first frame.
  if (!IsJump) GoldJump();
}

void goldDrop::GoldJump() {
  const Scatter s = DrawScatter(scene().random());
  engine::Ref<engine::Object> self(&object());
  const engine::Vec2 second = s.second;
  engine::Tween::LocalJump(object(), s.first, kFirstHopPower, 1, kHopSeconds).WhenDone([self, second] {
    if (self) engine::Tween::LocalJump(*self, second, kSecondHopPower, 1, kHopSeconds);
  });
  IsJump = true;
}

void goldDrop::FlyToCounter() {
  UIManager* ui = UIManager::instance(scene());
  engine::Object* counter = ui ? ui->GoldImg.get() : nullptr;
  if (!counter) {
    // Nowhere to fly: the coin just goes.
    object().Destroy();
    return;
  }
  // The scatter may still be running on a very short timer: the flight takes over.
  engine::Tween::KillAll(object());
  engine::Ref<engine::Object> self(&object());
  engine::Ref<engine::Object> target(counter);
  engine::Tween::Move(object(), counter->position(), kFlightSeconds).WhenDone([self, target] {
    if (!self) return;
    PlayBattleSound(self->scene(), kArrivalSound);
    self->Destroy();
    if (!target) return;
    engine::Tween::Scale(*target, kPunchScale, kPunchSeconds);
    engine::Tween::Scale(*target, 1.0f, kPunchSeconds).SetDelay(kPunchSeconds);
  });
}

void goldDrop::DescribeFields(engine::FieldList& out) const {
  out.Add("goldDrop.timer", timer);
  out.Add("goldDrop.IsJump", IsJump);
}

}  // namespace game
