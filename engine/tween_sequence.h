// A sequence: tweens, waits and calls laid out on one timeline; for the tween files only.
//
// A sequence walks its timeline from where it was to where it is now, so callbacks and child
// starts crossed on the way happen in timeline order even when one frame spans several of
// them. Seeking backwards (a yoyo sequence on its way back) plays the children backwards,
// which is why children keep the start values they captured.
#pragma once
#include <memory>
#include <vector>

#include "engine/scene.h"
#include "engine/tween_core.h"

namespace engine {

struct TweenSequence final : TweenCore {
  struct Item {
    enum class Kind { Append, Join, Interval, Callback };
    Kind kind = Kind::Append;
    std::shared_ptr<TweenCore> child;
    double seconds = 0;              // Interval
    std::function<void()> callback;  // Callback
    double at = 0;                   // slot start on the sequence's timeline
    bool fired = false;              // Callback: crossed going forward
  };

  bool layoutDirty = false;
  double length = 0;
  std::vector<Item> items;

  TweenSequence() {
    isSequence = true;
    ease = Ease::Linear;
  }
  ~TweenSequence();
  TweenSequence(const TweenSequence&) = delete;
  TweenSequence& operator=(const TweenSequence&) = delete;

  void Append(Item it);
  // Takes `child` into the sequence, in the slot `kind` gives it; false when it cannot be
  // (already in one, over, killed, or one of this sequence's own ancestors).
  bool Adopt(const std::shared_ptr<TweenCore>& child, Item::Kind kind);

  // What TweenCore asks of its children.
  inline bool ChildrenAlive() const;
  bool ChildTargets(const Object& o) const;
  bool ChildrenOnlyLooks() const;

  double Length() {
    if (layoutDirty || !started) Layout();
    return length;
  }
  void Layout();

  // Past its delay: walks its timeline over the loops crossed since last time.
  void Render(double t);
  // Loop k played from `from` to `to`.
  void PlayWithin(long long k, double from, double to);
  void Timeline(double a, double b);
  void RewindChildren();
};

inline TweenSequence& TweenCore::sequence() { return static_cast<TweenSequence&>(*this); }
inline const TweenSequence& TweenCore::sequence() const { return static_cast<const TweenSequence&>(*this); }
inline double TweenCore::SequenceLength() { return sequence().Length(); }

inline bool TweenCore::Halted() const {
  for (const TweenCore* c = this; c; c = c->parent)
    if (c->killed || c->finishPending) return true;
  return false;
}

// Inline here, where both the manager and a sequence reach them for every tween a frame.
inline bool TweenCore::TargetsAlive() const {
  if (hasTarget && life.expired()) return false;
  return !isSequence || sequence().ChildrenAlive();
}

inline bool TweenSequence::ChildrenAlive() const {
  for (const Item& it : items)
    if (it.child && !it.child->killed && !it.child->TargetsAlive()) return false;
  return true;
}

inline bool TweenCore::Unseen(const std::shared_ptr<TweenCore>& held) const {
  return scene && scene->tweens().unseen() && OnlyLooks() && held.use_count() == 1;
}

inline void TweenCore::RenderTo(double t, bool targetAlive) {
  ++busy;
  RenderImpl(t, targetAlive);
  --busy;
  if (busy == 0 && finishPending) {
    finishPending = false;
    Finish();
    killed = true;
  }
}

inline void TweenCore::RenderImpl(double t, bool targetAlive) {
  if (t < delay) {
    if (started && tau > t) Rewind();
    tau = t;
    return;
  }
  if (isSequence)
    sequence().Render(t);
  else
    RenderSimple(t, targetAlive);
}

}  // namespace engine
