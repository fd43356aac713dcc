#pragma once
// Routines: C++20 coroutines that a component (or an engine system) starts and the engine resumes
// after a wait on the routine's clock, the next frame, a condition or a tween. The body runs at
// once up to its first wait.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

class Scheduler;

class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    std::uint32_t slot = 0;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // Started by the scheduler, which first tells the promise where it lives.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_)
        h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_)
      h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// co_await seconds(s): resumes at the first frame whose time on the routine's clock (game time
// unless it was started on unscaled time) has reached now + s. A wait of 0 (or less) resumes on
// the next frame.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
inline WaitSeconds seconds(double s) {
  return {s};
}

// co_await nextFrame(): resumes on the next frame, whatever the time scale.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
inline WaitFrame nextFrame() {
  return {};
}

// co_await until(pred): resumes on the first later frame on which `pred` holds; it is checked
// once a frame, so a condition that is already true still waits one frame.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
inline WaitUntil until(std::function<bool()> pred) {
  return {std::move(pred)};
}

}  // namespace platform
