// Sequence playback: the layout of the slots, the walk along the timeline, and the handle's
// building calls (Then, Alongside, ThenWait, ThenCall).
#include "engine/tween_sequence.h"

#include <algorithm>
#include <utility>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/slab.h"

namespace engine {

namespace {
constexpr long long kMaxLoopsPerStep = 1000;
}  // namespace

TweenSequence::~TweenSequence() {
  for (Item& it : items)
    if (it.child) it.child->parent = nullptr;
}

void TweenSequence::Append(Item it) {
  // Sequences are short (a damage number's has five items): one allocation holds them all.
  if (items.empty()) items.reserve(8);
  items.push_back(std::move(it));
  layoutDirty = true;
}

bool TweenSequence::Adopt(const std::shared_ptr<TweenCore>& child, Item::Kind kind) {
  if (killed || !child || child->killed || child->inSequence) return false;
  // A tween that already ran its course stays done; only a zero-duration value tween made
  // in the same breath can still be taken back and replayed in its slot.
  if (child->completeFired && !(child->instantPending && child->drive != Drive::None)) return false;
  // No cycles: the child must not be this sequence or one of its ancestors.
  if (child.get() == this) return false;
  for (const TweenCore* p = parent; p; p = p->parent)
    if (p == child.get()) return false;

  child->RollBackInstant();
  // The sequence owns it from now on: the manager drops it, and it starts in its slot.
  child->inSequence = true;
  child->parent = this;
  child->started = false;
  child->done = false;
  child->completeFired = false;
  child->tau = -1;
  child->loop = 0;
  child->pos = 0;
  Item it;
  it.kind = kind;
  it.child = child;
  Append(std::move(it));
  return true;
}

bool TweenSequence::ChildTargets(const Object& o) const {
  for (const Item& it : items)
    if (it.child && !it.child->killed && it.child->Targets(o)) return true;
  return false;
}

bool TweenSequence::ChildrenOnlyLooks() const {
  for (const Item& it : items) {
    if (it.kind == Item::Kind::Callback) return false;
    if (it.child && !(it.child->OnlyLooks() && it.child.use_count() == 1)) return false;
  }
  return true;
}

void TweenSequence::Layout() {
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

void TweenSequence::Render(double t) {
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

void TweenSequence::PlayWithin(long long k, double from, double to) {
  double len = Length();
  if (Mirrored(k))
    Timeline(len - from, len - to);
  else
    Timeline(from, to);
}

// Moves the timeline from a to b, starting, driving and completing children and firing
// callbacks crossed on the way. Items are kept in slot order, so a child that ends where the
// next begins hands over its end value before the next one captures it. Children are held
// by raw pointer: items are only ever appended, so each child lives as long as this
// sequence, even when a callback appends and the item list moves.
void TweenSequence::Timeline(double a, double b) {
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

void TweenSequence::RewindChildren() {
  // Reverse order: where children share a target, the earliest start value wins.
  for (size_t i = items.size(); i-- > 0;) {
    Item& it = items[i];
    if (it.kind == Item::Kind::Callback)
      it.fired = false;
    else if (it.child && !it.child->killed && it.child->started)
      it.child->Rewind();
  }
}

// ---- Building through the handle --------------------------------------------------------

namespace {
TweenSequence* SequenceOf(const std::shared_ptr<TweenCore>& core) {
  return core && core->isSequence ? &core->sequence() : nullptr;
}
}  // namespace

TweenHandle& TweenHandle::Then(TweenHandle t) {
  if (TweenSequence* seq = SequenceOf(core_)) seq->Adopt(t.core_, TweenSequence::Item::Kind::Append);
  return *this;
}

TweenHandle& TweenHandle::Alongside(TweenHandle t) {
  if (TweenSequence* seq = SequenceOf(core_)) seq->Adopt(t.core_, TweenSequence::Item::Kind::Join);
  return *this;
}

TweenHandle& TweenHandle::ThenWait(float seconds) {
  TweenSequence* seq = SequenceOf(core_);
  if (!seq) return *this;
  TweenSequence::Item it;
  it.kind = TweenSequence::Item::Kind::Interval;
  it.seconds = seconds > 0 ? seconds : 0;
  seq->Append(std::move(it));
  return *this;
}

TweenHandle& TweenHandle::ThenCall(std::function<void()> fn) {
  TweenSequence* seq = SequenceOf(core_);
  if (!seq) return *this;
  TweenSequence::Item it;
  it.kind = TweenSequence::Item::Kind::Callback;
  it.callback = std::move(fn);
  seq->Append(std::move(it));
  return *this;
}

}  // namespace engine
