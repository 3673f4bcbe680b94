// Tween playback.
//
// Every tween, simple or sequence, is played by seeking: RenderTo(t) puts it in the state it
// has t seconds after its own start (delay included). A simple tween just applies its value
// at that time; a sequence walks its timeline from where it was to where it is now, so
// callbacks and child starts crossed on the way happen in timeline order even when one
// frame spans several of them. Seeking backwards (a yoyo sequence on its way back) plays
// the children backwards, which is why children keep the start values they captured.
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/slab.h"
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

constexpr double kForever = std::numeric_limits<double>::infinity();
constexpr long long kMaxLoopsPerStep = 1000;
constexpr double kTimeSlack = 1e-5;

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

struct TweenCore {
  struct Item {
    enum class Kind { Append, Join, Interval, Callback };
    Kind kind = Kind::Append;
    std::shared_ptr<TweenCore> child;
    double seconds = 0;              // Interval
    std::function<void()> callback;  // Callback
    double at = 0;                   // slot start on the sequence's timeline
    bool fired = false;              // Callback: crossed going forward
  };

  // The fields a frame reads come first and the flags sit together, so that a frame of a
  // simple tween touches a few cache lines of it, not all of them.

  // ---- Play state ----------------------------------------------------------------------
  bool instantPending = false;  // zero duration, applied at creation, no frame since
  bool inSequence = false;
  bool killed = false;
  bool done = false;  // top level: finished, leaves the manager
  bool firstTick = true;
  bool started = false;  // start values captured
  bool completeFired = false;
  bool finishPending = false;  // Kill(true) asked while this tween was playing
  bool unseenDrive = false;    // what it drives is looks in a scene nothing draws: left alone
  int busy = 0;
  double elapsed = 0;  // top level: time fed by the manager
  double tau = -1;     // last time rendered (-1: not yet)
  long long loop = 0;
  double pos = 0;  // position within the current loop, before the yoyo mirror

  // ---- Setup ---------------------------------------------------------------------------
  bool unscaled = false;
  bool isSequence = false;
  bool hasTarget = false;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  RepeatMode loopType = RepeatMode::FromStart;
  double duration = 0;
  double delay = 0;

  // ---- Target --------------------------------------------------------------------------
  // What a simple tween drives is plain data read by one switch, so that making a tween
  // costs a single allocation (a damage number or a coin makes several a second).
  enum class Drive : unsigned char {
    None,  // nothing to drive (a delay, a sequence)
    Position,
    LocalPosition,
    Scale,
    Rotation,
    Punch,  // scale shaken around its start
    Jump,
    LocalJump,
    GraphicAlpha,
    GroupAlpha,
    GraphicColor,
    Value,  // a float handed to `set`
  };
  enum class Axes : unsigned char { Both, X, Y };
  Drive drive = Drive::None;
  Axes axes = Axes::Both;         // Position, LocalPosition: the coordinates that move
  int count = 0;                  // Jump: arcs; Punch: swings
  void* target = nullptr;         // Object, Graphic or CanvasGroup, by `drive`
  std::weak_ptr<LifeToken> life;  // the target itself (object or widget)
  Vec2 fromV, toV;
  float fromF = 0, toF = 0;
  float power = 0;  // Jump: arc height; Punch: elasticity
  Color fromC, toC;
  const Object* owner = nullptr;   // the object the target is or sits on (KillAll)
  std::function<void(float)> set;  // Value

  // ---- Sequence ------------------------------------------------------------------------
  bool layoutDirty = false;
  double length = 0;
  std::vector<Item> items;
  // The sequence this child belongs to. A plain pointer, as playback asks for it at every
  // step: the sequence holds its children until it dies, and its destructor clears this.
  TweenCore* parent = nullptr;

  // ---- Rarely needed -------------------------------------------------------------------
  Scene* scene = nullptr;
  long long bornFrame = 0;
  // The manager whose target count holds this tween (see TweenManager::Index).
  const TweenManager* indexedIn = nullptr;
  std::function<void()> endAction;  // Delay's own call, made before WhenDone
  std::function<void()> onComplete;

  ~TweenCore() {
    for (Item& it : items)
      if (it.child) it.child->parent = nullptr;
  }

  void Append(Item it) {
    // Sequences are short (a damage number's has five items): one allocation holds them all.
    if (items.empty()) items.reserve(8);
    items.push_back(std::move(it));
  }

  // ---- Queries -------------------------------------------------------------------------
  bool Halted() const {
    for (const TweenCore* c = this; c; c = c->parent)
      if (c->killed || c->finishPending) return true;
    return false;
  }

  // A child is active while its sequence is and its own part is not over.
  bool Active() const {
    if (Halted() || !TargetsAlive()) return false;
    if (!inSequence) return !done;
    return parent && !completeFired && parent->Active();
  }

  bool TargetsAlive() const {
    if (hasTarget && life.expired()) return false;
    if (!isSequence) return true;  // only sequences have items
    for (const Item& it : items)
      if (it.child && !it.child->killed && !it.child->TargetsAlive()) return false;
    return true;
  }

  bool Targets(const Object& o) const {
    // The address of a dead target may belong to a new object by now.
    if (hasTarget && owner == &o && !life.expired()) return true;
    for (const Item& it : items)
      if (it.child && !it.child->killed && it.child->Targets(o)) return true;
    return false;
  }

  // What it drives only changes how something looks: a colour or an alpha, or the place,
  // size or turn of an object marked as only looks.
  bool DrivesOnlyLooks() const {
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
  // Its whole effect is looks: no callback either, and for a sequence, none in it and only
  // such children, held by nothing else.
  bool OnlyLooks() const {
    if (endAction || onComplete) return false;
    if (!isSequence) return DrivesOnlyLooks();
    for (const Item& it : items) {
      if (it.kind == Item::Kind::Callback) return false;
      if (it.child && !(it.child->OnlyLooks() && it.child.use_count() == 1)) return false;
    }
    return true;
  }
  // Not worth playing: it only looks, nothing draws the scene, and `held` (its one holder)
  // is the only pointer to it, so no handle can ask about it.
  bool Unseen(const std::shared_ptr<TweenCore>& held) const {
    return scene && scene->tweens().unseen() && OnlyLooks() && held.use_count() == 1;
  }

  double Length() { return isSequence ? SequenceLength() : duration; }

  // Apart from Length, so that a simple tween's Length, LoopCount and Total stay small
  // enough to inline where every frame asks for them.
  double SequenceLength() {
    if (layoutDirty || !started) Layout();
    return length;
  }

  // -1: forever. Inside a sequence a forever-looping child plays one loop (its slot must
  // end somewhere); a zero-length tween has nothing to repeat.
  long long LoopCount() { return LoopsOf(Length()); }
  long long LoopsOf(double len) const {
    if (len <= 0) return 1;
    if (loops < 0) return inSequence ? 1 : -1;
    return std::max(loops, 1);
  }

  // Split like Length: a simple tween's total is asked for twice a frame.
  double Total() { return isSequence ? TotalOf(SequenceLength()) : TotalOf(duration); }
  double TotalOf(double len) const {
    long long n = LoopsOf(len);
    if (n < 0) return kForever;
    return delay + len * static_cast<double>(n);
  }

  void Layout() {
    double end = 0, slot = 0;
    for (Item& it : items) {
      switch (it.kind) {
        case Item::Kind::Append:
          it.at = slot = end;
          end = std::max(end, it.at + it.child->Total());
          break;
        case Item::Kind::Join:
          it.at = slot;
          end = std::max(end, it.at + it.child->Total());
          break;
        case Item::Kind::Interval:
          it.at = slot = end;
          end += it.seconds;
          break;
        case Item::Kind::Callback:
          it.at = slot = end;
          break;
      }
    }
    length = end;
    layoutDirty = false;
  }

  // ---- Driving the target --------------------------------------------------------------
  Object& object() const { return *static_cast<Object*>(target); }
  Graphic& graphic() const { return *static_cast<Graphic*>(target); }
  CanvasGroup& group() const { return *static_cast<CanvasGroup*>(target); }

  // Takes the start value from the target.
  void Capture() {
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

  // Puts the target at `eased` of the way (`linear`: the time share before easing).
  void Apply(float e, float linear) {
    if (hasTarget && life.expired()) return;
    Put(e, linear);
  }

  // Apply for a target known to be alive.
  void Put(float e, float linear) {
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

  // ---- Playing -------------------------------------------------------------------------
  // A frame of a tween on its own (not in a sequence), its target just found alive;
  // dt >= 0.
  void Advance(double dt) {
    elapsed += dt;
    // A third of the tweens at a time are still waiting out their delay: for them a frame
    // only notes the time (as RenderTo would, but without working out the end).
    if (!started && elapsed + kTimeSlack < delay) {
      tau = elapsed;
      return;
    }
    // Frame times and durations are floats: three frames of 0.1 s fall a hair short of a
    // 0.3 s tween. Within a few microseconds of the end counts as the end.
    const double total = Total();
    if (elapsed < total && elapsed + kTimeSlack >= total) elapsed = total;
    RenderTo(elapsed, true);
  }

  // `targetAlive`: the caller has just seen the target alive, and nothing ran since.
  void RenderTo(double t, bool targetAlive = false) {
    ++busy;
    RenderImpl(t, targetAlive);
    --busy;
    if (busy == 0 && finishPending) {
      finishPending = false;
      Finish();
      killed = true;
    }
  }

  void RenderImpl(double t, bool targetAlive) {
    if (t < delay) {
      if (started && tau > t) Rewind();
      tau = t;
      return;
    }
    if (isSequence)
      RenderSequence(t);
    else
      RenderSimple(t, targetAlive);
  }

  // A sequence past its delay: walks its timeline over the loops crossed since last time.
  void RenderSequence(double t) {
    double len = Length();
    long long n = LoopCount();
    const LoopPoint at = Locate(t - delay, len, n);
    const long long k = at.loop;
    const double p = at.pos;
    if (!started) {
      started = true;  // a sequence's children capture their own start values
      loop = 0;
      pos = 0;
    }
    if (k > loop) {
      PlayWithin(loop, pos, len);
      if (k - loop > kMaxLoopsPerStep) {
        // A very short loop and a long frame: the loops in between would all look alike.
        if (loopType == RepeatMode::FromStart) RewindChildren();
        long long skipTo = k - kMaxLoopsPerStep;
        if ((skipTo - loop) & 1) --skipTo;  // a yoyo must keep its direction
        loop = skipTo;
      }
      while (loop < k && !Halted()) {
        if (loopType == RepeatMode::FromStart) RewindChildren();
        ++loop;
        pos = 0;
        if (loop < k) PlayWithin(loop, 0, len);
      }
    } else if (k < loop) {
      // Only a yoyo parent seeks back across our loops; land at the end of loop k.
      loop = k;
      pos = len;
    }
    if (Halted()) return;
    PlayWithin(k, pos, p);
    if (Halted()) return;
    loop = k;
    pos = p;
    tau = t;
    if (n >= 0 && t >= Total() && !completeFired) Complete();
  }

  // Where time u (>= 0) past the delay falls, for loops of `len` seconds, n of them (-1: forever):
  // the loop, the position in it, and u / len.
  struct LoopPoint {
    long long loop = 0;
    double pos = 0;
    double share = 0;
  };
  static LoopPoint Locate(double u, double len, long long n) {
    LoopPoint at;
    if (len <= 0) return at;
    at.share = u / len;
    // Most frames fall in the first loop, where there is nothing to work out (and the floor
    // below costs more than all the rest without a rounding instruction).
    if (at.share < 1) {
      at.pos = u;  // u >= 0 (past the delay) and u < len, or the share would be 1
      return at;
    }
    const double whole = std::floor(at.share);
    if (n >= 0 && whole >= static_cast<double>(n)) {
      at.loop = n - 1;
      at.pos = len;
    } else {
      at.loop = static_cast<long long>(whole);
      at.pos = std::clamp(u - whole * len, 0.0, len);
    }
    return at;
  }

  // A simple tween past its delay: the value is shown directly, without a timeline.
  void RenderSimple(double t, bool targetAlive) {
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

  bool Mirrored(long long k) const { return loopType == RepeatMode::BackAndForth && (k & 1); }

  // A sequence's loop k played from `from` to `to`.
  void PlayWithin(long long k, double from, double to) {
    double len = Length();
    if (Mirrored(k))
      Timeline(len - from, len - to);
    else
      Timeline(from, to);
  }

  // Moves the sequence's timeline from a to b, starting, driving and completing children
  // and firing callbacks crossed on the way. Items are kept in slot order, so a child that
  // ends where the next begins hands over its end value before the next one captures it.
  // Children are held by raw pointer: items are only ever appended, so each child lives as
  // long as this sequence, even when a callback appends and the item list moves.
  void Timeline(double a, double b) {
    if (b >= a) {
      for (size_t i = 0; i < items.size(); ++i) {
        if (Halted()) return;
        if (items[i].at > b) break;
        if (items[i].kind == Item::Kind::Callback) {
          if (!items[i].fired) {
            items[i].fired = true;
            auto fn = items[i].callback;  // the callback may append to this sequence
            if (fn) fn();
          }
          continue;
        }
        TweenCore* child = items[i].child.get();
        if (!child || child->killed || child->Unseen(items[i].child)) continue;
        double ct = std::min(b - items[i].at, child->Total());
        if (ct > child->tau) child->RenderTo(ct);
      }
    } else {
      for (size_t i = items.size(); i-- > 0;) {
        if (Halted()) return;
        if (items[i].kind == Item::Kind::Callback) {
          if (items[i].fired && items[i].at >= b) {
            items[i].fired = false;
            auto fn = items[i].callback;
            if (fn) fn();
          }
          continue;
        }
        TweenCore* child = items[i].child.get();
        if (!child || child->killed || !child->started) continue;
        double ct = std::min(b - items[i].at, child->Total());
        if (ct < child->tau) child->RenderTo(ct);
      }
    }
  }

  // Back to the captured start values, ready to play again (start values are kept).
  void Rewind() {
    if (isSequence)
      RewindChildren();
    else if (started && drive != Drive::None)
      Apply(0, 0);
    loop = 0;
    pos = 0;
    tau = -1;
    completeFired = false;
  }

  void RewindChildren() {
    // Reverse order: where children share a target, the earliest start value wins.
    for (size_t i = items.size(); i-- > 0;) {
      Item& it = items[i];
      if (it.kind == Item::Kind::Callback)
        it.fired = false;
      else if (it.child && !it.child->killed && it.child->started)
        it.child->Rewind();
    }
  }

  void Complete() {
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

  // Jumps to the end (for a forever loop: the end of a forward loop) and completes.
  void Finish() {
    if (completeFired || killed) return;
    if (LoopCount() < 0) {
      long long n = loop + 1;
      if (Mirrored(loop)) ++n;
      loops = static_cast<int>(std::min<long long>(n, std::numeric_limits<int>::max()));
    }
    RenderTo(Total());
    if (!completeFired && !Halted()) Complete();
  }

  void Kill(bool complete) {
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

  // A zero-duration tween applied its end value at creation. When it is then delayed or put
  // in a sequence in the same breath, it should not have shown yet: put the start back.
  bool RollBackInstant() {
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
};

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

namespace {

bool CanAdopt(TweenCore& seq, const std::shared_ptr<TweenCore>& child) {
  if (!seq.isSequence || seq.killed || !child || child->killed || child->inSequence) return false;
  // A tween that already ran its course stays done; only a zero-duration value tween made
  // in the same breath can still be taken back and replayed in its slot.
  if (child->completeFired && !(child->instantPending && child->drive != TweenCore::Drive::None)) return false;
  // No cycles: the child must not be this sequence or one of its ancestors.
  if (child.get() == &seq) return false;
  for (const TweenCore* p = seq.parent; p; p = p->parent)
    if (p == child.get()) return false;
  return true;
}

void Adopt(const std::shared_ptr<TweenCore>& seq, const std::shared_ptr<TweenCore>& child) {
  child->RollBackInstant();
  // The sequence owns it from now on: the manager drops it, and it starts in its slot.
  child->inSequence = true;
  child->parent = seq.get();
  child->started = false;
  child->done = false;
  child->completeFired = false;
  child->tau = -1;
  child->loop = 0;
  child->pos = 0;
  seq->layoutDirty = true;
}

}  // namespace

TweenHandle& TweenHandle::Then(TweenHandle t) {
  if (!core_ || !CanAdopt(*core_, t.core_)) return *this;
  Adopt(core_, t.core_);
  TweenCore::Item it;
  it.kind = TweenCore::Item::Kind::Append;
  it.child = t.core_;
  core_->Append(std::move(it));
  return *this;
}

TweenHandle& TweenHandle::Alongside(TweenHandle t) {
  if (!core_ || !CanAdopt(*core_, t.core_)) return *this;
  Adopt(core_, t.core_);
  TweenCore::Item it;
  it.kind = TweenCore::Item::Kind::Join;
  it.child = t.core_;
  core_->Append(std::move(it));
  return *this;
}

TweenHandle& TweenHandle::ThenWait(float seconds) {
  if (!core_ || !core_->isSequence) return *this;
  TweenCore::Item it;
  it.kind = TweenCore::Item::Kind::Interval;
  it.seconds = seconds > 0 ? seconds : 0;
  core_->Append(std::move(it));
  core_->layoutDirty = true;
  return *this;
}

TweenHandle& TweenHandle::ThenCall(std::function<void()> fn) {
  if (!core_ || !core_->isSequence) return *this;
  TweenCore::Item it;
  it.kind = TweenCore::Item::Kind::Callback;
  it.callback = std::move(fn);
  core_->Append(std::move(it));
  core_->layoutDirty = true;
  return *this;
}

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
  for (auto& it : t.items)
    if (it.child) Index(*it.child);
}

void TweenManager::Unindex(TweenCore& t) {
  if (t.indexedIn == this) {
    t.indexedIn = nullptr;
    if (t.hasTarget) --targeted_[Bucket(t.owner)];
  }
  for (auto& it : t.items)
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

std::shared_ptr<TweenCore> NewCore(Scene& scene, float duration) {
  // From a slab, the live cores (a coin's hops, flight and punches come and go all the time)
  // stay packed, and a new one takes the block just freed, likely still in cache.
  auto c = std::allocate_shared<TweenCore>(SlabAllocator<TweenCore>{});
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

TweenHandle Sequence(Scene& scene) {
  auto c = NewCore(scene, 0);
  c->isSequence = true;
  c->ease = Ease::Linear;
  return Launch(std::move(c));
}

void KillAll(Object& o, bool complete) { o.scene().tweens().KillTarget(o, complete); }

}  // namespace Tween

}  // namespace engine
