// The state of one tween, behind TweenHandle; for the tween files only, which include
// tween_sequence.h (it completes a few of the inline parts below).
//
// Every tween, simple or sequence, is played by seeking: RenderTo(t) puts it in the state it
// has t seconds after its own start (delay included). A simple tween just applies its value
// at that time (tween.cpp); a sequence walks its timeline (tween_sequence.cpp). What both
// share lives here: the delay, the loops, the callbacks, killing and finishing.
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween.h"  // and with it the types a tween drives, declared

namespace engine {

struct TweenSequence;

struct TweenCore {
  static constexpr double kForever = std::numeric_limits<double>::infinity();
  // Frame times and durations are floats: three frames of 0.1 s fall a hair short of a
  // 0.3 s tween. Within this much of the end counts as the end.
  static constexpr double kTimeSlack = 1e-5;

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
  bool isSequence = false;  // then this is a TweenSequence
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

  // The sequence this child belongs to. A plain pointer, as playback asks for it at every
  // step: the sequence holds its children until it dies, and its destructor clears this.
  TweenSequence* parent = nullptr;

  // ---- Rarely needed -------------------------------------------------------------------
  Scene* scene = nullptr;
  long long bornFrame = 0;
  // The manager whose target count holds this tween (see TweenManager::Index).
  const TweenManager* indexedIn = nullptr;
  std::function<void()> endAction;  // Delay's own call, made before WhenDone
  std::function<void()> onComplete;

  TweenSequence& sequence();
  const TweenSequence& sequence() const;

  // ---- Queries -------------------------------------------------------------------------
  inline bool Halted() const;  // in tween_sequence.h
  // A child is active while its sequence is and its own part is not over.
  bool Active() const;
  inline bool TargetsAlive() const;  // in tween_sequence.h
  bool Targets(const Object& o) const;
  // What it drives only changes how something looks: a colour or an alpha, or the place,
  // size or turn of an object marked as only looks.
  bool DrivesOnlyLooks() const;
  // Its whole effect is looks: no callback either, and for a sequence, none in it and only
  // such children, held by nothing else.
  bool OnlyLooks() const;
  // Not worth playing: it only looks, nothing draws the scene, and `held` (its one holder)
  // is the only pointer to it, so no handle can ask about it.
  inline bool Unseen(const std::shared_ptr<TweenCore>& held) const;  // in tween_sequence.h

  // A simple tween's Length, LoopCount and Total stay small enough to inline where every
  // frame asks for them; a sequence's length comes from its layout.
  double Length() { return isSequence ? SequenceLength() : duration; }
  inline double SequenceLength();  // in tween_sequence.h

  // -1: forever. Inside a sequence a forever-looping child plays one loop (its slot must
  // end somewhere); a zero-length tween has nothing to repeat.
  long long LoopCount() { return LoopsOf(Length()); }
  long long LoopsOf(double len) const {
    if (len <= 0) return 1;
    if (loops < 0) return inSequence ? 1 : -1;
    return std::max(loops, 1);
  }

  double Total() { return isSequence ? TotalOf(SequenceLength()) : TotalOf(duration); }
  double TotalOf(double len) const {
    long long n = LoopsOf(len);
    if (n < 0) return kForever;
    return delay + len * static_cast<double>(n);
  }

  bool Mirrored(long long k) const { return loopType == RepeatMode::BackAndForth && (k & 1); }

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

  // ---- Driving the target --------------------------------------------------------------
  Object& object() const { return *static_cast<Object*>(target); }
  Graphic& graphic() const { return *static_cast<Graphic*>(target); }
  CanvasGroup& group() const { return *static_cast<CanvasGroup*>(target); }

  // Takes the start value from the target.
  void Capture();
  // Puts the target at `eased` of the way (`linear`: the time share before easing).
  void Apply(float e, float linear) {
    if (hasTarget && life.expired()) return;
    Put(e, linear);
  }
  // Apply for a target known to be alive.
  void Put(float e, float linear);

  // ---- Playing -------------------------------------------------------------------------
  // A frame of a tween on its own (not in a sequence), its target just found alive; dt >= 0.
  void Advance(double dt);
  // `targetAlive`: the caller has just seen the target alive, and nothing ran since.
  inline void RenderTo(double t, bool targetAlive = false);  // in tween_sequence.h
  inline void RenderImpl(double t, bool targetAlive);        // in tween_sequence.h
  // A simple tween past its delay: the value is shown directly, without a timeline.
  void RenderSimple(double t, bool targetAlive);
  // Back to the captured start values, ready to play again (start values are kept).
  void Rewind();
  void Complete();
  // Jumps to the end (for a forever loop: the end of a forward loop) and completes.
  void Finish();
  void Kill(bool complete);
  // A zero-duration tween applied its end value at creation. When it is then delayed or put
  // in a sequence in the same breath, it should not have shown yet: put the start back.
  bool RollBackInstant();
};

}  // namespace engine
