#pragma once
// The autopilot's timed sequences as straight-line coroutines, resumed between frames (never
// inside one), so everything the bot writes into the input state is a write a recording keeps
// and a replay feeds back before the same frame.
//
// A task starts when it is awaited (or, for the outermost one, when it is handed to a
// BotScheduler); `co_await scheduler.until(...)` parks it until a condition holds before a frame.
// A task awaiting another resumes when that one ends.
//
// Control passes between tasks by plain calls, not by returning the next task from
// await_suspend: that hand-over compiles to a tail call, which the browser build's wasm does
// not have. A task that ends while the one awaiting it still has it running (it never waited)
// hands control back by returning; one that ends later, resumed by the scheduler, resumes the
// awaiting one itself.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace app {

class BotTask {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    // While the awaiting task has this one running from its await_suspend: set at the end.
    bool* endedWhileAwaited = nullptr;

    BotTask get_return_object() {
      return BotTask(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        promise_type& promise = h.promise();
        if (promise.endedWhileAwaited) {
          *promise.endedWhileAwaited = true;
          return;
        }
        // The awaiting task may destroy this one's frame: nothing here touches it after.
        if (std::coroutine_handle<> next = promise.continuation)
          next.resume();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    // The bot raises nothing; a library exception inside it is a fault worth stopping for.
    void unhandled_exception() { std::terminate(); }
  };

  BotTask(BotTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  BotTask& operator=(BotTask&& other) noexcept {
    if (this != &other) {
      if (handle_)
        handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  BotTask(const BotTask&) = delete;
  BotTask& operator=(const BotTask&) = delete;
  ~BotTask() {
    if (handle_)
      handle_.destroy();
  }

  bool done() const { return !handle_ || handle_.done(); }

  // Awaiting a task runs it now, up to its first wait; the awaiting one goes on when it ends
  // (at once, when it never waited).
  bool await_ready() const noexcept { return done(); }
  bool await_suspend(std::coroutine_handle<> awaiting) noexcept {
    promise_type& promise = handle_.promise();
    promise.continuation = awaiting;
    bool ended = false;
    promise.endedWhileAwaited = &ended;
    handle_.resume();
    promise.endedWhileAwaited = nullptr;
    return !ended;
  }
  void await_resume() const noexcept {}

 private:
  friend class BotScheduler;
  explicit BotTask(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> handle_;
};

// Holds the outermost task and the one wait it is parked on.
class BotScheduler {
 public:
  void start(BotTask task) {
    root_ = std::move(task);
    parked_ = root_.handle_;
    condition_ = [] { return true; };
  }
  // Before a frame: resumes the parked task if its condition holds. False once the root ended.
  bool beforeFrame() {
    if (parked_ && condition_()) {
      auto next = std::exchange(parked_, {});
      next.resume();
    }
    return !root_.done();
  }
  bool finished() const { return root_.done(); }

  struct Wait {
    BotScheduler& scheduler;
    std::function<bool()> condition;
    bool await_ready() { return condition(); }
    void await_suspend(std::coroutine_handle<> h) {
      scheduler.parked_ = h;
      scheduler.condition_ = std::move(condition);
    }
    void await_resume() const noexcept {}
  };
  // Waits until `condition` holds before some frame (at once if it holds now).
  Wait until(std::function<bool()> condition) { return Wait{*this, std::move(condition)}; }
  // Lets exactly one frame run.
  Wait nextFrame() {
    return Wait{*this, [first = true]() mutable { return !std::exchange(first, false); }};
  }

 private:
  BotTask root_{std::coroutine_handle<BotTask::promise_type>{}};
  std::coroutine_handle<> parked_;
  std::function<bool()> condition_;
};

}  // namespace app
