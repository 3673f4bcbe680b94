// Timed routines: C++20 coroutines that wait in game time.
//
//   Routine Blink(Image& img) {
//     for (;;) { img.SetAlpha(0); co_await Wait(0.5f); img.SetAlpha(1); co_await Wait(0.5f); }
//   }
//   component.StartRoutine(Blink(*img));
//
// A routine runs at once up to its first co_await. Waits are in scaled seconds (the time
// scale speeds them up) unless WaitUnscaled is used; a wait started in a frame counts from
// the next frame on, and the routine resumes in the first frame whose accumulated time
// reaches it. A routine may co_await another Routine, which runs to its end first.
// Routines belong to the component that started them and end with it, and when its
// object becomes inactive.
#pragma once
#include <exception>
#include <functional>
#include <utility>
#include "engine/coroutine.h"

namespace engine {

struct RoutineState;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle handle() const { return handle_; }

  // Awaiting a routine from another one runs it as a nested step.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume() const {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What a suspended routine is waiting for. One per started (outermost) routine.
struct RoutineState {
  enum class Kind { None, Scaled, Unscaled, Frame, Until };
  Kind kind = Kind::None;
  float remaining = 0;
  long long setInFrame = -1;
  const long long* currentFrame = nullptr;  // the runner's frame counter
  std::function<bool()> until;
  std::coroutine_handle<> leaf;  // innermost routine to resume
  bool done = false;
  std::exception_ptr error;
};

// Waits `seconds` of scaled game time.
struct Wait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
// Waits `seconds` of real time, whatever the time scale.
struct WaitUnscaled {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
// Resumes in the first frame where `condition` holds (checked once per frame).
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
