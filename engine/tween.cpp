// Simple tweens, the handle, the manager and the factories. A simple tween is played by
// seeking: RenderTo(t) applies the value it has t seconds after its own start (delay
// included). Sequences are played in tween_sequence.cpp.
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/slab.h"
#include "engine/tween_sequence.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {

// Inline, as every frame of every tween eases its time share.
inline float Eased(Ease ease, float t) {
  // Exact at both ends whatever the curve, so tweens land on their values.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2 * t * t;
      float u = -2 * t + 2;
      return 1 - u * u / 2;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      float u = 1 - t;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      float u = -2 * t + 2;
      return 1 - u * u * u * u / 2;
    }
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1;
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

}  // namespace

float ApplyEase(Ease ease, float t) { return Eased(ease, t); }

namespace {

// a + (b - a) * t is not exactly b at t = 1 in floating point; the ends must be exact.
float LerpExact(float a, float b, float t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  return a + (b - a) * t;
}
// The ends are tested once for all the components.
Vec2 LerpExact(Vec2 a, Vec2 b, float t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
Color LerpExact(Color a, Color b, float t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The punch offset at time t (0..1): `vibrato` half swings that shrink to nothing; swings to
// the opposite side are scaled by `elasticity`.
float PunchShape(float t, int vibrato, float elasticity) {
  if (t <= 0 || t >= 1) return 0;
  constexpr float kPi = 3.14159265358979f;
  float s = std::sin(kPi * static_cast<float>(vibrato) * t);
  if (s < 0) s *= elasticity;
  return s * (1 - t);
}

// Height above the straight path at time t (0..1) for `jumps` parabolic arcs of `power`.
float JumpHeight(float t, float power, int jumps) {
  if (t <= 0 || t >= 1) return 0;
  float x = t * static_cast<float>(jumps);
  float s = x - std::floor(x);
  return power * 4 * s * (1 - s);
}

}  // namespace

// ---- Queries ----------------------------------------------------------------------------

bool TweenCore::Active() const {
  if (Halted() || !TargetsAlive()) return false;
  if (!inSequence) return !done;
  return parent && !completeFired && parent->Active();
}

bool TweenCore::Targets(const Object& o) const {
  // The address of a dead target may belong to a new object by now.
  if (hasTarget && owner == &o && !life.expired()) return true;
  return isSequence && sequence().ChildTargets(o);
}

bool TweenCore::DrivesOnlyLooks() const {
  switch (drive) {
    case Drive::GraphicAlpha:
    case Drive::GroupAlpha:
    case Drive::GraphicColor:
      return true;
    case Drive::Position:
    case Drive::LocalPosition:
    case Drive::Scale:
    case Drive::Rotation:
    case Drive::Punch:
    case Drive::Jump:
    case Drive::LocalJump:
      return owner && owner->onlyLooks();
    case Drive::None:
    case Drive::Value:
      return false;
  }
  return false;
}

bool TweenCore::OnlyLooks() const {
  if (endAction || onComplete) return false;
  if (!isSequence) return DrivesOnlyLooks();
  return sequence().ChildrenOnlyLooks();
}

// ---- Driving the target -----------------------------------------------------------------

void TweenCore::Capture() {
  if (hasTarget && life.expired()) return;
  switch (drive) {
    case Drive::Position:
    case Drive::Jump:
      fromV = object().position();
      break;
    case Drive::LocalPosition:
    case Drive::LocalJump:
      fromV = object().localPosition();
      break;
    case Drive::Scale:
    case Drive::Punch:
      fromV = object().scale();
      break;
    case Drive::Rotation:
      fromF = object().rotation();
      break;
    case Drive::GraphicAlpha:
      fromF = graphic().alpha();
      break;
    case Drive::GroupAlpha:
      fromF = group().alpha;
      break;
    case Drive::GraphicColor:
      fromC = graphic().color;
      break;
    case Drive::None:
    case Drive::Value:
      break;
  }
}

void TweenCore::Put(float e, float linear) {
  switch (drive) {
    case Drive::Position:
    case Drive::LocalPosition: {
      const bool local = drive == Drive::LocalPosition;
      Object& obj = object();
      Vec2 p = LerpExact(fromV, toV, e);
      // With one axis, only that coordinate moves; the other stays where it is now.
      if (axes != Axes::Both) {
        const Vec2 now = local ? obj.localPosition() : obj.position();
        if (axes == Axes::X) p.y = now.y;
        if (axes == Axes::Y) p.x = now.x;
      }
      if (local)
        obj.SetLocalPosition(p);
      else
        obj.SetPosition(p);
      break;
    }
    case Drive::Jump:
    case Drive::LocalJump: {
      Vec2 p = LerpExact(fromV, toV, e);
      p.y += JumpHeight(linear, power, count);
      if (drive == Drive::LocalJump)
        object().SetLocalPosition(p);
      else
        object().SetPosition(p);
      break;
    }
    case Drive::Scale:
      object().SetScale(LerpExact(fromV, toV, e));
      break;
    case Drive::Punch:
      object().SetScale(fromV + toV * PunchShape(e, count, power));
      break;
    case Drive::Rotation:
      object().SetRotation(LerpExact(fromF, toF, e));
      break;
    case Drive::GraphicAlpha:
      graphic().SetAlpha(LerpExact(fromF, toF, e));
      break;
    case Drive::GroupAlpha:
      group().alpha = LerpExact(fromF, toF, e);
      break;
    case Drive::GraphicColor:
      graphic().color = LerpExact(fromC, toC, e);
      break;
    case Drive::Value:
      if (set) set(LerpExact(fromF, toF, e));
      break;
    case Drive::None:
      break;
  }
}

// ---- Playing ----------------------------------------------------------------------------

void TweenCore::Advance(double dt) {
  elapsed += dt;
  // A third of the tweens at a time are still waiting out their delay: for them a frame
  // only notes the time (as RenderTo would, but without working out the end).
  if (!started && elapsed + kTimeSlack < delay) {
    tau = elapsed;
    return;
  }
  const double total = Total();
  if (elapsed < total && elapsed + kTimeSlack >= total) elapsed = total;
  // Most frames played in a run nothing draws are of tweens that drive nothing once started
  // (a coin's flight waits for its callback, a delay for its call): until their end only the
  // time moves, as such a frame shows nothing and calls nothing.
  if (started && !isSequence && (unseenDrive || drive == Drive::None) && elapsed < total) return;
  RenderTo(elapsed, true);
}

void TweenCore::RenderSimple(double t, bool targetAlive) {
  const double len = duration;
  const long long n = LoopsOf(len);
  const LoopPoint at = Locate(t - delay, len, n);
  const long long k = at.loop;
  const double p = at.pos;
  // The share of the loop played. Inside the first loop the position is u itself, so its
  // share is the quotient already at hand; otherwise it is the position's (at the end of
  // a single loop, where the quotient may pass 1, both give 1).
  float lin = len > 0 ? static_cast<float>(at.share < 1 ? at.share : std::clamp(p / len, 0.0, 1.0)) : 1.0f;
  if (!started) {
    started = true;
    loop = 0;
    pos = 0;
    Capture();
    // One that must keep its time (a callback, a handle) still need not drive anything.
    unseenDrive = scene && scene->tweens().unseen() && DrivesOnlyLooks();
  }
  if (drive != Drive::None && !unseenDrive) {
    if (Mirrored(k)) lin = 1 - lin;
    if (targetAlive)
      Put(Eased(ease, lin), lin);
    else
      Apply(Eased(ease, lin), lin);
  }
  loop = k;
  pos = p;
  tau = t;
  if (n >= 0 && t >= delay + len * static_cast<double>(n) && !completeFired) Complete();
}

void TweenCore::Rewind() {
  if (isSequence)
    sequence().RewindChildren();
  else if (started && drive != Drive::None)
    Apply(0, 0);
  loop = 0;
  pos = 0;
  tau = -1;
  completeFired = false;
}

void TweenCore::Complete() {
  completeFired = true;
  if (!inSequence) done = true;
  if (!endAction && !onComplete) return;  // most tweens: nothing to take out or call
  // Taken out first: the callbacks may replace or drop them. A tween on its own completes
  // once, so they move out; a sequence child completes again on each loop, so it copies.
  std::function<void()> end, fn;
  if (done) {
    end = std::move(endAction);
    fn = std::move(onComplete);
  } else {
    end = endAction;
    fn = onComplete;
  }
  if (end) end();
  if (fn) fn();
}

void TweenCore::Finish() {
  if (completeFired || killed) return;
  if (LoopCount() < 0) {
    long long n = loop + 1;
    if (Mirrored(loop)) ++n;
    loops = static_cast<int>(std::min<long long>(n, std::numeric_limits<int>::max()));
  }
  RenderTo(Total());
  if (!completeFired && !Halted()) Complete();
}

void TweenCore::Kill(bool complete) {
  if (killed) return;
  if (complete && !completeFired && TargetsAlive()) {
    if (busy > 0) {
      finishPending = true;  // finished once the running playback unwinds
      return;
    }
    Finish();
  }
  killed = true;
}

bool TweenCore::RollBackInstant() {
  // Only values can be put back; a zero-length Delay has already made its call.
  if (!instantPending || drive == Drive::None) return false;
  instantPending = false;
  Apply(0, 0);
  started = false;
  done = false;
  completeFired = false;
  tau = -1;
  elapsed = 0;
  loop = 0;
  pos = 0;
  return true;
}

// ---- Handle -----------------------------------------------------------------------------

TweenHandle& TweenHandle::SetEasing(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (!core_) return *this;
  double d = seconds > 0 ? seconds : 0;
  if (core_->started && !core_->instantPending) return *this;  // already under way
  // A zero-duration tween applied itself at creation; delayed now, it waits instead (it is
  // still in the manager's list, which drops it only at the next tick).
  if (d > 0) core_->RollBackInstant();
  core_->delay = d;
  if (core_->parent) core_->parent->layoutDirty = true;
  return *this;
}

TweenHandle& TweenHandle::SetRepeat(int loops, RepeatMode type) {
  if (!core_) return *this;
  core_->loops = loops < 0 ? -1 : loops;
  core_->loopType = type;
  if (core_->parent) core_->parent->layoutDirty = true;
  return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  if (core_) core_->unscaled = unscaled;
  return *this;
}

TweenHandle& TweenHandle::WhenDone(std::function<void()> fn) {
  if (!core_ || core_->killed) return *this;
  if (core_->completeFired && !core_->inSequence) {
    // Already over (a zero-duration tween completes at creation): call it now, once.
    if (fn) fn();
    return *this;
  }
  core_->onComplete = std::move(fn);
  return *this;
}

void TweenHandle::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}

bool TweenHandle::active() const { return core_ && core_->Active(); }

// ---- Manager ----------------------------------------------------------------------------

size_t TweenManager::Bucket(const Object* o) {
  // Heap addresses share their low bits; a multiplicative hash spreads the rest.
  auto bits = reinterpret_cast<std::uintptr_t>(o) >> 4;
  return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 40) % kTargetBuckets;
}

// A tween is counted from the moment it joins the lists and stays counted while anything
// the scan looks at can reach it: in the lists, or as a child somewhere below a tween in them.
void TweenManager::Index(TweenCore& t) {
  if (!t.indexedIn) {
    t.indexedIn = this;
    if (t.hasTarget) ++targeted_[Bucket(t.owner)];
  }
  if (t.isSequence)
    for (auto& it : t.sequence().items)
      if (it.child) Index(*it.child);
}

void TweenManager::Unindex(TweenCore& t) {
  if (t.indexedIn == this) {
    t.indexedIn = nullptr;
    if (t.hasTarget) --targeted_[Bucket(t.owner)];
  }
  if (t.isSequence)
    for (auto& it : t.sequence().items)
      if (it.child) Unindex(*it.child);
}

// A tween leaves the lists. A sequence child stays counted: its sequence still holds it.
void TweenManager::Drop(TweenCore& t) {
  if (!t.inSequence) Unindex(t);
}

void TweenManager::Add(std::shared_ptr<TweenCore> t) {
  if (!t) return;
  Index(*t);
  (ticking_ ? adding_ : tweens_).push_back(std::move(t));
}

void TweenManager::Tick(float scaledDelta, float unscaledDelta) {
  ticking_ = true;
  // A negative delta adds nothing; adding zero leaves the time exactly as it was.
  const double scaled = scaledDelta > 0 ? scaledDelta : 0.0;
  const double unscaled = unscaledDelta > 0 ? unscaledDelta : 0.0;
  // Index loop over a list that callbacks may grow (new tweens go to adding_, but a
  // zero-duration tween delayed from a callback comes back through Add too).
  // Nothing leaves tweens_ until the loop is over, so it keeps every tween alive meanwhile.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    TweenCore* t = tweens_[i].get();
    t->instantPending = false;
    if (t->inSequence || t->killed || t->done) continue;
    if (!t->TargetsAlive()) {
      t->killed = true;  // silently: its target is gone
      continue;
    }
    if (t->firstTick) {
      // Time counts from the frame after the one that created it, as for routines.
      if (t->scene && t->bornFrame == t->scene->time().frameCount) continue;
      t->firstTick = false;
      // By now a sequence's children have left this list, so the manager's pointer to a
      // tween and a sequence's to its child are the only ones left when no handle holds them.
      if (t->Unseen(tweens_[i])) {
        t->killed = true;
        continue;
      }
    }
    t->Advance(t->unscaled ? unscaled : scaled);
  }
  ticking_ = false;
  std::erase_if(tweens_, [this](const std::shared_ptr<TweenCore>& t) {
    if (!t->inSequence && !t->killed && !t->done) return false;
    Drop(*t);
    return true;
  });
  for (auto& t : adding_) {
    if (!t->inSequence && !t->killed)
      tweens_.push_back(std::move(t));
    else
      Drop(*t);
  }
  adding_.clear();
}

void TweenManager::KillTarget(const Object& o, bool complete) {
  // Index loops: completing a tween runs callbacks that may add tweens to either list.
  // The cheap tests first; a tween is held (copied) only when it is the one to kill.
  if (targeted_[Bucket(&o)] == 0) return;
  auto matches = [&](const TweenCore& t) { return !t.inSequence && !t.killed && !t.done && t.Targets(o); };
  for (size_t i = 0; i < tweens_.size(); ++i) {
    if (!matches(*tweens_[i])) continue;
    std::shared_ptr<TweenCore> t = tweens_[i];
    t->Kill(complete);
  }
  for (size_t i = 0; i < adding_.size(); ++i) {
    if (!matches(*adding_[i])) continue;
    std::shared_ptr<TweenCore> t = adding_[i];
    t->Kill(complete);
  }
}

// ---- Factories --------------------------------------------------------------------------

namespace {

template <class Core = TweenCore>
std::shared_ptr<Core> NewCore(Scene& scene, float duration) {
  // From a slab, the live cores (a coin's hops, flight and punches come and go all the time)
  // stay packed, and a new one takes the block just freed, likely still in cache.
  auto c = std::allocate_shared<Core>(SlabAllocator<Core>{});
  c->scene = &scene;
  c->duration = duration > 0 ? duration : 0;
  c->bornFrame = scene.time().frameCount;
  return c;
}

template <class T>
void SetTarget(TweenCore& c, T& target, const Object& owner) {
  c.hasTarget = true;
  c.life = target.lifeToken();
  c.owner = &owner;
}

// Hands the tween to its scene's manager. A zero-duration tween is applied and completed
// here and now (it still sits in the manager's list until the next tick, so that a delay or
// sequence added in the same breath can take it back).
TweenHandle Launch(std::shared_ptr<TweenCore> c) {
  if (!c->isSequence && c->duration <= 0 && c->delay <= 0) {
    c->RenderTo(0);
    c->instantPending = true;
  }
  c->scene->tweens().Add(c);
  return TweenHandle(std::move(c));
}

// A tween of the object itself (its position, scale or rotation).
std::shared_ptr<TweenCore> ObjectCore(Object& o, float duration, TweenCore::Drive drive) {
  auto c = NewCore(o.scene(), duration);
  SetTarget(*c, o, o);
  c->drive = drive;
  c->target = &o;
  return c;
}

// A tween of a value held by a component (a graphic's alpha or colour, a canvas group's
// alpha); it ends with the component.
template <class T>
std::shared_ptr<TweenCore> ComponentCore(T& target, float duration, TweenCore::Drive drive) {
  auto c = NewCore(target.scene(), duration);
  SetTarget(*c, target, target.object());
  c->drive = drive;
  c->target = &target;
  return c;
}

}  // namespace

namespace Tween {

namespace {
using Drive = TweenCore::Drive;
using Axes = TweenCore::Axes;

// Moves the world or the local position to `to`; with one axis, only that coordinate moves
// and the other stays where it is at each step.
TweenHandle MoveTween(Object& o, Vec2 to, float duration, bool local, Axes axes) {
  auto c = ObjectCore(o, duration, local ? Drive::LocalPosition : Drive::Position);
  c->toV = to;
  c->axes = axes;
  return Launch(std::move(c));
}
}  // namespace

TweenHandle Move(Object& o, Vec2 worldTo, float duration) { return MoveTween(o, worldTo, duration, false, Axes::Both); }
TweenHandle MoveX(Object& o, float worldX, float duration) {
  return MoveTween(o, {worldX, 0}, duration, false, Axes::X);
}
TweenHandle MoveY(Object& o, float worldY, float duration) {
  return MoveTween(o, {0, worldY}, duration, false, Axes::Y);
}
TweenHandle LocalMove(Object& o, Vec2 localTo, float duration) {
  return MoveTween(o, localTo, duration, true, Axes::Both);
}
TweenHandle LocalMoveX(Object& o, float localX, float duration) {
  return MoveTween(o, {localX, 0}, duration, true, Axes::X);
}
TweenHandle LocalMoveY(Object& o, float localY, float duration) {
  return MoveTween(o, {0, localY}, duration, true, Axes::Y);
}

TweenHandle Scale(Object& o, Vec2 to, float duration) {
  auto c = ObjectCore(o, duration, Drive::Scale);
  c->toV = to;
  return Launch(std::move(c));
}

TweenHandle Scale(Object& o, float uniform, float duration) { return Scale(o, Vec2{uniform, uniform}, duration); }

TweenHandle Rotate(Object& o, float degreesTo, float duration) {
  auto c = ObjectCore(o, duration, Drive::Rotation);
  c->toF = degreesTo;
  return Launch(std::move(c));
}

TweenHandle PunchScale(Object& o, Vec2 punch, float duration, int vibrato, float elasticity) {
  auto c = ObjectCore(o, duration, Drive::Punch);
  c->toV = punch;
  c->count = std::max(vibrato, 1);
  c->power = std::clamp(elasticity, 0.0f, 1.0f);
  // A shake is a shape in time, not a path between two values: no easing unless asked.
  c->ease = Ease::Linear;
  return Launch(std::move(c));
}

namespace {
TweenHandle JumpTween(Object& o, Vec2 to, float power, int jumps, float duration, bool local) {
  auto c = ObjectCore(o, duration, local ? Drive::LocalJump : Drive::Jump);
  c->toV = to;
  c->power = power;
  c->count = std::max(jumps, 1);
  // The base of the arcs moves evenly to the end; the arcs give the curve.
  c->ease = Ease::Linear;
  return Launch(std::move(c));
}
}  // namespace

TweenHandle Jump(Object& o, Vec2 worldTo, float power, int jumps, float duration) {
  return JumpTween(o, worldTo, power, jumps, duration, false);
}

TweenHandle LocalJump(Object& o, Vec2 localTo, float power, int jumps, float duration) {
  return JumpTween(o, localTo, power, jumps, duration, true);
}

TweenHandle Fade(Graphic& g, float alphaTo, float duration) {
  auto c = ComponentCore(g, duration, Drive::GraphicAlpha);
  c->toF = alphaTo;
  return Launch(std::move(c));
}

TweenHandle Fade(CanvasGroup& g, float alphaTo, float duration) {
  auto c = ComponentCore(g, duration, Drive::GroupAlpha);
  c->toF = alphaTo;
  return Launch(std::move(c));
}

TweenHandle Color(Graphic& g, engine::Color to, float duration) {
  auto c = ComponentCore(g, duration, Drive::GraphicColor);
  c->toC = to;
  return Launch(std::move(c));
}

TweenHandle Value(Scene& scene, float from, float to, float duration, std::function<void(float)> set) {
  auto c = NewCore(scene, duration);
  c->drive = Drive::Value;
  c->fromF = from;
  c->toF = to;
  c->set = std::move(set);
  return Launch(std::move(c));
}

TweenHandle Delay(Scene& scene, float seconds, std::function<void()> fn) {
  auto c = NewCore(scene, seconds);
  c->ease = Ease::Linear;
  c->endAction = std::move(fn);
  return Launch(std::move(c));
}

TweenHandle Sequence(Scene& scene) { return Launch(NewCore<TweenSequence>(scene, 0)); }

void KillAll(Object& o, bool complete) { o.scene().tweens().KillTarget(o, complete); }

}  // namespace Tween

}  // namespace engine
