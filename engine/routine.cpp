/*
 * Runs coroutine routines in game time and fires delayed calls. An awaited wait writes its kind
 * and duration into the RoutineState shared by a whole chain of nested routines, and Tick resumes
 * that state's leaf once the wait is over. While successive ticks have identical frame times,
 * timed waits are filed in a wheel under the frame they end in; otherwise entries are counted down
 * one by one, with the same floats either way. Stopping marks an entry, and Purge destroys it
 * later, because a coroutine frame must not be freed while routine code is running.
 */
#include "engine/routine.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/routine_runner.h"
#include "engine/time.h"

namespace engine {

// ---- Coroutine plumbing ------------------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  RoutineState* st = p.state;
  if (p.error) {
    // A failing step ends the whole routine; the runner reports it.
    if (st) {
      st->error = p.error;
      st->done = true;
    }
    // Control goes back to whoever called resume(). The parent stays suspended at its co_await, so
    // it cannot catch the child's exception.
    return std::noop_coroutine();
  }
  if (p.parent) {
    // The child's frame dies with the awaited Routine object, so leaf must stop pointing at it
    // before the parent runs on.
    if (st) st->leaf = p.parent;
    return p.parent;
  }
  if (st) st->done = true;
  return std::noop_coroutine();
}

// Starts a nested routine at once by handing control to its handle. It borrows the awaiting
// routine's state, so a wait at any depth lands in the one record the runner looks at.
std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  auto& child = handle_.promise();
  child.state = awaiting.promise().state;
  child.parent = awaiting;
  if (child.state) child.state->leaf = handle_;
  return handle_;
}

namespace {
void SetWait(Routine::Handle h, RoutineState::Kind kind, float seconds) {
  RoutineState* st = h.promise().state;
  if (!st) return;
  st->kind = kind;
  st->remaining = seconds;
  // The tick skips waits set in its own frame, which makes the count begin with the next one.
  st->setInFrame = st->currentFrame ? *st->currentFrame : 0;
  st->leaf = h;
}
}  // namespace

void Wait::await_suspend(Routine::Handle h) const noexcept { SetWait(h, RoutineState::Kind::Scaled, seconds); }
void WaitUnscaled::await_suspend(Routine::Handle h) const noexcept {
  SetWait(h, RoutineState::Kind::Unscaled, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept { SetWait(h, RoutineState::Kind::Frame, 0); }
void WaitUntil::await_suspend(Routine::Handle h) const {
  SetWait(h, RoutineState::Kind::Until, 0);
  if (auto* st = h.promise().state) st->until = condition;
}

// ---- Runner --------------------------------------------------------------------------------

// Float sums of frame times fall a hair short of round waits (30 x 1/60 < 0.5).
static constexpr float kTimeEpsilon = 1e-5f;

RoutineRunner::~RoutineRunner() = default;

RoutineId RoutineRunner::Start(Component& owner, Routine routine) {
  if (!routine.valid()) return 0;
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->owner = &owner;
  e->ownerRef.Reset(&owner);
  e->state.currentFrame = &frame_;
  e->state.leaf = routine.handle();
  // The promise keeps this address; it stays valid when entries_ grows because the Entry itself is
  // on the heap.
  routine.handle().promise().state = &e->state;
  e->routine = std::move(routine);
  RoutineId id = e->id;
  owner.hasRoutines_ = true;
  Entry& ref = *e;
  // Stored before its first run: routines started by that run get higher ids and must come after
  // it, since FindEntry searches by id order.
  entries_.push_back(std::move(e));
  if (Resume(ref)) {
    Report(ref);
    MarkStopped(ref);
    // Start may be called from inside another routine; the entry then stays marked until a later
    // Purge.
    if (resuming_ == 0) Purge();
  } else {
    Place(ref);
  }
  return id;
}

bool RoutineRunner::Resume(Entry& e) {
  RoutineState& st = e.state;
  // Cleared so that a finished wait cannot count as due again if the routine suspends without
  // setting a new one.
  st.kind = RoutineState::Kind::None;
  // A counter rather than a flag, because routine code can start further routines, which nests
  // Resume.
  ++resuming_;
  st.leaf.resume();
  --resuming_;
  return st.done;
}

void RoutineRunner::Report(const Entry& e) {
  if (!e.state.error || !log_) return;
  try {
    std::rethrow_exception(e.state.error);
  } catch (const std::exception& ex) {
    log_->Error(std::string("routine failed: ") + ex.what());
  } catch (...) {
    log_->Error("routine failed with an unknown error");
  }
}

void RoutineRunner::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e->id == id) MarkStopped(*e);
  if (resuming_ == 0) Purge();
}

void RoutineRunner::StopAll(const Component& owner) {
  if (!owner.hasRoutines_) return;
  bool any = false;
  for (auto& e : entries_)
    if (e->owner == &owner && !e->stopped) {
      MarkStopped(*e);
      any = true;
    }
  if (any && resuming_ == 0) Purge();
}

void RoutineRunner::CallLater(Component& owner, std::string name, float delay, std::function<void()> fn) {
  owner.hasRoutines_ = true;
  Delayed d{&owner, Ref<Component>(&owner), std::move(name), delay, frame_, std::move(fn)};
  delayed_.push_back(std::move(d));
}

// Marks without erasing, since a firing call may cancel others while Tick is indexing delayed_. An
// empty name matches all of the owner's calls.
void RoutineRunner::CancelCall(const Component& owner, std::string_view name) {
  for (auto& d : delayed_)
    if (d.owner == &owner && (name.empty() || d.name == name)) d.cancelled = true;
}

bool RoutineRunner::IsCallPending(const Component& owner, std::string_view name) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
    return d.owner == &owner && !d.cancelled && (name.empty() || d.name == name);
  });
}

void RoutineRunner::RemoveOwner(const Component& owner) {
  if (!owner.hasRoutines_) return;
  StopAll(owner);
  CancelCall(owner, "");
}

namespace {
bool IsTimed(const RoutineState& st) {
  return st.kind == RoutineState::Kind::Scaled || st.kind == RoutineState::Kind::Unscaled;
}
}  // namespace

// The wheel and polled_ hold ids instead of pointers, so an entry purged in the meantime is simply
// found as null here.
RoutineRunner::Entry* RoutineRunner::FindEntry(RoutineId id) {
  // Entries stay in start order, which is id order.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const std::unique_ptr<Entry>& e, RoutineId want) { return e->id < want; });
  return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

void RoutineRunner::Place(Entry& e) {
  // Without planning, TickEveryEntry visits the entries itself and nothing needs filing.
  if (e.stopped || !planning_) return;
  if (IsTimed(e.state)) {
    // A wait counts from the frame it was set in, or from where the count had got to.
    e.countedTo = std::max(e.countedTo, e.state.setInFrame);
    Plan(e);
  } else {
    polled_.push_back(e.id);
  }
}

// Works out the due frame in advance. With Wait(0.5) at 1/60 s per frame, the first loop passes 28
// frames, the second takes two more, and the wait is due at countedTo + 30. At least one step is
// made, so a zero wait ends in the next frame.
void RoutineRunner::Plan(Entry& e) {
  // The very subtractions the frame-by-frame count makes, in the same order, so the wait
  // ends in the same frame with the same float left over.
  const float d = e.state.kind == RoutineState::Kind::Scaled ? lastDelta_ : lastRealDelta_;
  constexpr long long kMost = kWheelFrames - 1;  // frames ahead the wheel can hold
  float r = e.state.remaining;
  long long n = 0;
  if (d > 0) {
    // With a positive frame time what is left only falls, so four frames at a time can be
    // passed over whenever the fourth still leaves some.
    while (n + 4 <= kMost) {
      const float r4 = r - d - d - d - d;
      if (r4 <= kTimeEpsilon) break;
      r = r4;
      n += 4;
    }
  }
  bool due = false;
  while (n < kMost && !due) {
    r -= d;
    ++n;
    due = r <= kTimeEpsilon;
  }
  e.planned = true;
  // False when the wheel's reach ran out first, as with a long wait or a zero frame time;
  // TickPlanned then plans again from remainingAtDue.
  e.resumes = due;
  e.dueFrame = e.countedTo + n;
  e.remainingAtDue = r;
  // n is at least 1 and below kWheelFrames, so the slot differs from that of the frame counted
  // from.
  wheel_[static_cast<size_t>(e.dueFrame % kWheelFrames)].push_back(e.id);
}

// Plan leaves state.remaining untouched, so the frames already passed are subtracted here: planned
// at frame 100 with the last tick at 110 means ten subtractions. Must run before Tick replaces the
// old deltas.
void RoutineRunner::Unplan(Entry& e) {
  const float d = e.state.kind == RoutineState::Kind::Scaled ? lastDelta_ : lastRealDelta_;
  for (long long f = e.countedTo; f < lastTick_; ++f) e.state.remaining -= d;
  e.countedTo = std::max(e.countedTo, lastTick_);
  e.planned = false;
}

void RoutineRunner::Tick(const Time& time) {
  const long long frame = frame_;
  // Compared exactly, as a planned due frame holds only while the subtracted value stays the same.
  const bool steady = frame == lastTick_ + 1 && time.delta == lastDelta_ && time.realDelta == lastRealDelta_;
  if (!steady && planning_) {
    for (auto& e : entries_)
      if (e->planned) Unplan(*e);
    for (auto& slot : wheel_) slot.clear();
    polled_.clear();
    planning_ = false;
  }
  if (steady && !planning_) {
    planning_ = true;
    for (auto& e : entries_) Place(*e);
  }
  if (planning_)
    TickPlanned();
  else
    TickEveryEntry(time);
  lastTick_ = frame;
  lastDelta_ = time.delta;
  lastRealDelta_ = time.realDelta;
  // Delayed calls: fire in order; calls added while firing wait for a later frame.
  size_t n = delayed_.size();
  // By index and up to the old size, because a fired call can append and reallocate the vector.
  for (size_t i = 0; i < n; ++i) {
    Delayed& d = delayed_[i];
    if (d.cancelled || !d.ownerRef) {
      d.cancelled = true;
      continue;
    }
    if (d.setInFrame == frame_) continue;
    d.remaining -= time.delta;
    if (d.remaining > kTimeEpsilon) continue;
    // Set before firing, so inside the callback the call no longer counts as pending and may be
    // scheduled again under the same name.
    d.cancelled = true;
    auto fn = std::move(d.fn);
    fn();  // may add to delayed_: `d` is not used after this
  }
  std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled; });
  Purge();
}

void RoutineRunner::TickPlanned() {
  const long long frame = frame_;
  dueNow_.clear();
  dueNow_.swap(wheel_[static_cast<size_t>(frame % kWheelFrames)]);
  dueNow_.insert(dueNow_.end(), polled_.begin(), polled_.end());
  polled_.clear();
  // Ascending ids restore start order, matching the order in which TickEveryEntry resumes.
  std::sort(dueNow_.begin(), dueNow_.end());
  for (RoutineId id : dueNow_) {
    Entry* e = FindEntry(id);
    if (!e || e->stopped) continue;
    if (!e->ownerRef) {
      MarkStopped(*e);
      continue;
    }
    RoutineState& st = e->state;
    bool due = false;
    if (e->planned) {
      if (e->dueFrame != frame) continue;
      st.remaining = e->remainingAtDue;
      e->countedTo = frame;
      e->planned = false;
      if (!e->resumes) {  // a long wait, half way
        Plan(*e);
        continue;
      }
      due = true;
    } else if (st.setInFrame != frame) {
      if (st.kind == RoutineState::Kind::Frame)
        due = true;
      else if (st.kind == RoutineState::Kind::Until)
        due = !st.until || st.until();
    }
    if (!due) {
      // Keeps an unmet condition, or a wait set in this very frame, for the next tick.
      polled_.push_back(id);
      continue;
    }
    if (Resume(*e)) {
      Report(*e);
      MarkStopped(*e);
    } else {
      Place(*e);
    }
  }
}

void RoutineRunner::TickEveryEntry(const Time& time) {
  const long long frame = frame_;
  const float delta = time.delta;
  const float realDelta = time.realDelta;
  // Entries started during this tick are appended; they wait from this frame on anyway.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.stopped) continue;
    if (!e.ownerRef) {
      MarkStopped(e);
      continue;
    }
    RoutineState& st = e.state;
    if (st.setInFrame == frame) continue;
    bool due;
    if (st.kind == RoutineState::Kind::Scaled) {
      st.remaining -= delta;
      // Lets Place carry on from this frame if planning begins in the middle of the wait.
      e.countedTo = frame;
      due = st.remaining <= kTimeEpsilon;
    } else if (st.kind == RoutineState::Kind::Unscaled) {
      st.remaining -= realDelta;
      e.countedTo = frame;
      due = st.remaining <= kTimeEpsilon;
    } else if (st.kind == RoutineState::Kind::Frame) {
      due = true;
    } else if (st.kind == RoutineState::Kind::Until) {
      due = !st.until || st.until();
    } else {
      due = false;
    }
    if (!due) continue;
    if (Resume(e)) {
      Report(e);
      MarkStopped(e);
    }
  }
}

void RoutineRunner::MarkStopped(Entry& e) {
  if (e.stopped) return;
  e.stopped = true;
  ++stoppedCount_;
}

void RoutineRunner::Purge() {
  // Destroying a frame runs its locals' destructors; never while routine code is running.
  if (stoppedCount_ == 0) return;
  // Keeps the remaining entries in id order. Erasing an entry destroys its routine's frame, along
  // with nested routines held in it.
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped; });
  stoppedCount_ = 0;
}

}  // namespace engine
