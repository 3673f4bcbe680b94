// RoutineRunner: the scene's scheduler of timed routines and delayed calls.
// Components use StartRoutine / CallLater; only the scene talks to the runner directly.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {

class Log;
struct Time;

class RoutineRunner {
 public:
  explicit RoutineRunner(Log* log) : log_(log) {}
  ~RoutineRunner();

  // Runs `routine` up to its first wait; keeps it if it has not finished.
  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  void CallLater(Component& owner, std::string name, float delay, std::function<void()> fn);
  void CancelCall(const Component& owner, std::string_view name);
  bool IsCallPending(const Component& owner, std::string_view name) const;
  // The component is going away: its routines and delayed calls end.
  void RemoveOwner(const Component& owner);

  void SetFrame(long long frame) { frame_ = frame; }
  // Resumes routines whose wait is over and runs due delayed calls.
  void Tick(const Time& time);
  size_t routineCount() const { return entries_.size(); }

 private:
  struct Entry {
    RoutineId id;
    const Component* owner;
    Ref<Component> ownerRef;
    RoutineState state;  // the routine's frames point here (entries are kept by pointer) and it outlives them
    Routine routine;
    bool stopped = false;
    // A wait in seconds, while the frame time holds still, is worked out ahead instead of
    // being counted down every frame: `state.remaining` is what was left after the tick of
    // frame `countedTo`, and the same subtractions, done at once, give the frame `dueFrame`
    // where it runs out and what is left then. A wait too long for the wheel stops there
    // (`resumes` false) and is worked out again from that point.
    bool planned = false;
    bool resumes = false;
    long long countedTo = 0;
    long long dueFrame = 0;
    float remainingAtDue = 0;
  };
  struct Delayed {
    const Component* owner;
    Ref<Component> ownerRef;
    std::string name;
    float remaining;
    long long setInFrame;
    std::function<void()> fn;
    bool cancelled = false;
  };
  // Resumes an entry's innermost routine; returns true when the routine is over.
  bool Resume(Entry& e);
  // After a resume: where the entry waits next (the wheel, or the list looked at every frame).
  void Place(Entry& e);
  void Plan(Entry& e);
  // Counts a planned wait down to the last tick, as the frame-by-frame count would have.
  void Unplan(Entry& e);
  Entry* FindEntry(RoutineId id);
  void TickPlanned();
  void TickEveryEntry(const Time& time);
  void Report(const Entry& e);
  void MarkStopped(Entry& e);
  void Purge();  // drops the stopped entries

  Log* log_;
  std::vector<std::unique_ptr<Entry>> entries_;
  size_t stoppedCount_ = 0;  // stopped entries not yet purged
  std::vector<Delayed> delayed_;
  RoutineId nextId_ = 1;
  long long frame_ = 0;
  int resuming_ = 0;  // >0 while routine code runs: frames are destroyed later

  // Most routines wait whole seconds, and visiting each one every frame to subtract the
  // frame time was most of the runner's cost. While the frame time stays what it was in the
  // last tick, timed waits sit in a wheel of frames instead; any other tick (a new time
  // scale, a window's varying frame times) counts every entry down as before.
  static constexpr long long kWheelFrames = 256;
  std::array<std::vector<RoutineId>, kWheelFrames> wheel_;
  std::vector<RoutineId> polled_;  // entries waiting for a frame or a condition
  std::vector<RoutineId> dueNow_;  // this tick's turn, in start order
  bool planning_ = false;          // the last tick was steady: new timed waits are planned
  long long lastTick_ = -1;
  float lastDelta_ = 0, lastRealDelta_ = 0;
};

}  // namespace engine
