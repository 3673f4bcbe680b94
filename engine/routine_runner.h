// RoutineRunner: the scene's scheduler of timed routines and delayed calls.
// Components use StartRoutine / CallLater; only the scene talks to the runner directly.
#pragma once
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
};

}  // namespace engine
