// Tweens: values that move over time, owned by the scene's TweenManager.
//
//   Tween::Move(obj, {360, 640}, 0.5f).SetEasing(Ease::InQuad).WhenDone([]{ ... });
//   auto seq = Tween::Sequence(scene);
//   seq.Then(Tween::Scale(obj, 1.2f, 0.1f)).Then(Tween::Scale(obj, 1.0f, 0.1f));
//
// A tween captures its start value when it starts (after its delay) and ends exactly on its
// end value. A zero-duration tween without delay applies at once. Tweens run on scaled time
// unless SetUnscaled(true). A tween dies with its target: when the target object or widget
// is destroyed, the tween stops without calling WhenDone.
//
// Timing: like a routine's wait, a tween made during a frame counts time from the next frame
// on (one made between frames counts the next frame's time). Easing defaults to OutQuad, except
// PunchScale and Jump (Linear: their shape is the motion). At the exact end of a loop a
// FromStart repeat shows its start again. WhenDone runs once, after the end value is applied;
// set on a tween that is already over (a zero-duration one), it runs at once.
// A zero-duration tween that is delayed or put in a sequence right after it was made (before
// the next frame) takes its value back and applies it when its time comes instead.
//
// Sequences: children start when their slot starts and capture their start values then; set
// a child's options before appending it. A forever-looping child plays one loop. A sequence
// dies with the target of any of its tweens, and KillAll on such a target kills the whole
// sequence. FromStart repeats of a sequence replay it from the start values it captured; BackAndForth
// loops play its children backwards.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Object;
class Graphic;
class CanvasGroup;
class Scene;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InQuart, OutQuart, InOutQuart, OutBack };
enum class RepeatMode { FromStart, BackAndForth };

float ApplyEase(Ease ease, float t);

// Internal state of one tween; handled through TweenHandle.
struct TweenCore;

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
  TweenHandle& SetEasing(Ease ease);
  TweenHandle& SetDelay(float seconds);
  // times -1: forever.
  TweenHandle& SetRepeat(int times, RepeatMode type = RepeatMode::FromStart);
  TweenHandle& SetUnscaled(bool unscaled);
  TweenHandle& WhenDone(std::function<void()> fn);
  // Stops it; with complete=true it first jumps to its end value and calls WhenDone.
  void Kill(bool complete = false);
  bool active() const;
  // Sequences only.
  TweenHandle& Then(TweenHandle t);
  TweenHandle& Alongside(TweenHandle t);
  TweenHandle& ThenWait(float seconds);
  TweenHandle& ThenCall(std::function<void()> fn);
  std::shared_ptr<TweenCore> core() const { return core_; }

 private:
  std::shared_ptr<TweenCore> core_;
};

namespace Tween {
TweenHandle Move(Object& o, Vec2 worldTo, float duration);
TweenHandle MoveX(Object& o, float worldX, float duration);
TweenHandle MoveY(Object& o, float worldY, float duration);
TweenHandle LocalMove(Object& o, Vec2 localTo, float duration);
TweenHandle LocalMoveX(Object& o, float localX, float duration);
TweenHandle LocalMoveY(Object& o, float localY, float duration);
TweenHandle Scale(Object& o, Vec2 to, float duration);
TweenHandle Scale(Object& o, float uniform, float duration);
TweenHandle Rotate(Object& o, float degreesTo, float duration);
// Shakes the scale by `punch` and settles back: `vibrato` swings, `elasticity` 0..1.
TweenHandle PunchScale(Object& o, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
// Jumps to a world position in `jumps` arcs of height `power`.
TweenHandle Jump(Object& o, Vec2 worldTo, float power, int jumps, float duration);
TweenHandle LocalJump(Object& o, Vec2 localTo, float power, int jumps, float duration);
TweenHandle Fade(Graphic& g, float alphaTo, float duration);
TweenHandle Fade(CanvasGroup& g, float alphaTo, float duration);
TweenHandle Color(Graphic& g, engine::Color to, float duration);
// A float driven from `from` to `to`, delivered to `set` (for anything else).
TweenHandle Value(Scene& scene, float from, float to, float duration, std::function<void(float)> set);
TweenHandle Delay(Scene& scene, float seconds, std::function<void()> fn);
TweenHandle Sequence(Scene& scene);
// Kills every tween whose target is `o` (or a widget on it).
void KillAll(Object& o, bool complete = false);
}  // namespace Tween

class TweenManager {
 public:
  // Nothing will ever draw this scene (a headless fast-forward). Then no tween drives a
  // colour or an alpha, nor moves, turns or scales an object marked as only looks
  // (Object::SetOnlyLooks), as nothing but the painter reads those; its time and callbacks
  // stay as they were. One whose whole effect is such looks, that no one holds a handle to
  // and that calls nothing, is dropped at its first frame (a sequence skips such a child).
  void SetUnseen(bool unseen) { unseen_ = unseen; }
  bool unseen() const { return unseen_; }
  void Add(std::shared_ptr<TweenCore> t);
  // Runs every tween by one frame.
  void Tick(float scaledDelta, float unscaledDelta);
  size_t count() const { return tweens_.size(); }
  void KillTarget(const Object& o, bool complete);

 private:
  // Objects are often destroyed or reset with no tween on them, and the scan of every tween
  // and sequence child costs more than a frame's worth of tweening. So the manager counts
  // the targets of the tweens it holds (sequence children included) in buckets by address:
  // an empty bucket proves no tween here targets the object; a busy one falls back to the scan.
  static constexpr size_t kTargetBuckets = 1024;
  static size_t Bucket(const Object* o);
  void Index(TweenCore& t);
  void Unindex(TweenCore& t);
  void Drop(TweenCore& t);

  std::vector<std::shared_ptr<TweenCore>> tweens_;
  std::vector<std::shared_ptr<TweenCore>> adding_;
  std::array<unsigned, kTargetBuckets> targeted_{};
  bool ticking_ = false;
  bool unseen_ = false;
};

}  // namespace engine
