#pragma once
// Runs routines and scheduled calls on two clocks, game time and unscaled time: the engine's one
// timing mechanism. Owned by the engine; components and engine systems reach it through their
// own startRoutine / schedule operations. Every slot holds its owner's life token.

#include <cstdint>
#include <functional>
#include <queue>
#include <string_view>
#include <vector>

#include "platform/engine/clock.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace platform {

class Component;
class GameTime;
class Log;
class RoutineOwner;

class Scheduler {
 public:
  // Game times closer than this count as reached, so sums of frame durations do not miss a
  // due time by a rounding error.
  static constexpr double kTimeEpsilon = 1e-9;

  Scheduler(GameTime& time, Log& log) : time_(time), log_(log) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Routines.
  void start(RoutineOwner& owner, Routine routine, Clock clock = Clock::Game);
  void stopAll(RoutineOwner& owner);
  std::size_t runningRoutines() const { return slots_.size() - free_.size(); }
  // True while a routine runs (between frames too): the objects it touches are on the stack.
  bool resuming() const { return resumeDepth_ > 0; }
  // Awaiter side.
  void waitSeconds(std::uint32_t slot, double seconds);
  void waitFrame(std::uint32_t slot);
  void waitUntil(std::uint32_t slot, std::function<bool()> predicate);
  // Waits for a wake() with the slot's generation (a tween that ends).
  std::uint32_t waitWake(std::uint32_t slot);
  void wake(std::uint32_t slot, std::uint32_t gen);
  // Step 5 of the frame.
  void resumeDue();

  // Scheduled calls; `interval` < 0 means once.
  void schedule(Component& owner, std::string_view name, std::function<void()> fn, double delay,
                double interval, Clock clock = Clock::Game);
  void cancel(Component& owner);
  void cancel(Component& owner, std::string_view name);
  bool isScheduled(const Component& owner, std::string_view name, bool anyName) const;
  std::size_t pendingCalls() const { return calls_.size() - freeCalls_.size(); }
  // Step 6 of the frame.
  void runDueCalls();

 private:
  enum class Wait : std::uint8_t { None, Seconds, Frame, Until, Wake };
  struct Slot {
    Routine::Handle handle;
    RoutineOwner* owner = nullptr;
    detail::LifeToken* ownerToken = nullptr;
    std::uint32_t gen = 0;
    Wait wait = Wait::None;
    Clock clock = Clock::Game;
    bool running = false;
    bool stopRequested = false;
    bool inUse = false;
    std::uint64_t waitFrame = 0;  // frame in which the current wait began
    std::function<bool()> predicate;
  };
  struct Timer {
    double due;
    std::uint64_t seq;
    std::uint64_t minFrame;
    std::uint32_t index;
    std::uint32_t gen;
    bool operator>(const Timer& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  struct SlotRef {
    std::uint32_t index;
    std::uint32_t gen;
  };
  struct Call {
    Component* owner = nullptr;
    detail::LifeToken* ownerToken = nullptr;
    std::uint32_t epoch = 0;
    std::uint32_t gen = 0;
    std::string_view name;
    std::function<void()> fn;
    double interval = -1.0;
    Clock clock = Clock::Game;
    bool cancelled = false;
    bool inUse = false;
  };
  using TimerHeap = std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>>;

  void resume(std::uint32_t index);
  void destroySlot(std::uint32_t index);
  void freeCall(std::uint32_t index);
  bool callLive(const Call& c) const;
  double now(Clock clock) const;
  template <class Fn>
  void popDue(TimerHeap& heap, double now, Fn&& fn);

  GameTime& time_;
  Log& log_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  // One heap per clock, indexed by Clock.
  TimerHeap routineTimers_[2];
  std::vector<SlotRef> frameWaits_;
  std::vector<SlotRef> untilWaits_;
  std::vector<Call> calls_;
  std::vector<std::uint32_t> freeCalls_;
  TimerHeap callTimers_[2];
  std::uint64_t seq_ = 0;
  int resumeDepth_ = 0;
  std::vector<Timer> deferred_;
};

}  // namespace platform
