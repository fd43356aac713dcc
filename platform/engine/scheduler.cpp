/*
 * Runs two kinds of delayed work for their owners: routines, kept in slots_, and named calls, kept
 * in calls_. A routine runs until a co_await calls back into one of the wait functions, which
 * files its slot in a queue; resumeDue() or wake() then resumes it. Calls go from schedule() into
 * a timer heap and are run by runDueCalls(). Entries of both kinds are reused through free lists,
 * so queues refer to them by index and gen, and an entry whose gen has moved on is dropped when it
 * comes up.
 */
#include "platform/engine/scheduler.hpp"

#include <cmath>

#include <algorithm>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/routine_owner.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

namespace {
// Waits this short count as "next frame": a due time equal to now must never run in the frame
// that asked for it.
constexpr double kShortestWait = 1e-6;

std::size_t clockIndex(Clock clock) {
  return static_cast<std::size_t>(clock);
}

// Counts the routines on the stack, whatever unwinds them.
struct ResumeScope {
  explicit ResumeScope(int& depth) : depth_(depth) { ++depth_; }
  ~ResumeScope() { --depth_; }
  ResumeScope(const ResumeScope&) = delete;
  ResumeScope& operator=(const ResumeScope&) = delete;
  int& depth_;
};
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->waitSeconds(h.promise().slot, seconds);
}
void WaitFrame::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->waitFrame(h.promise().slot);
}
void WaitUntil::await_suspend(Routine::Handle h) {
  h.promise().scheduler->waitUntil(h.promise().slot, std::move(predicate));
}

// Frees the coroutine frames and life tokens directly and leaves the owners' slot lists alone,
// since an owner may already be gone.
Scheduler::~Scheduler() {
  for (auto& s : slots_) {
    if (s.inUse && s.handle)
      s.handle.destroy();
    if (s.inUse)
      detail::release(s.ownerToken);
  }
  for (auto& c : calls_) {
    if (c.inUse)
      detail::release(c.ownerToken);
  }
}

double Scheduler::now(Clock clock) const {
  return clock == Clock::Game ? time_.time() : time_.unscaledTime();
}

// The slot takes over the coroutine frame. The body runs inside this call up to its first wait, so
// it may have finished, and its slot be free again, on return.
void Scheduler::start(RoutineOwner& owner, Routine routine, Clock clock) {
  Routine::Handle h = routine.release();
  if (!h)
    return;
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.handle = h;
  s.owner = &owner;
  s.ownerToken = detail::acquire(owner.lifeToken());
  s.wait = Wait::None;
  s.clock = clock;
  s.running = false;
  s.stopRequested = false;
  s.inUse = true;
  h.promise().scheduler = this;
  h.promise().slot = index;
  owner.routineSlots_.push_back(index);
  resume(index);
}

// Runs the body to its next wait or its end. A body asked to stop files no new wait and is
// destroyed here once it has suspended, because its frame can't be freed while it is running.
void Scheduler::resume(std::uint32_t index) {
  Routine::Handle h = slots_[index].handle;
  slots_[index].wait = Wait::None;
  slots_[index].running = true;
  {
    ResumeScope scope(resumeDepth_);
    h.resume();
  }
  // `slots_` may have grown while the routine ran.
  Slot& s = slots_[index];
  s.running = false;
  if (h.done()) {
    if (auto err = h.promise().error) {
      const std::string owner = s.ownerToken->alive ? s.owner->ownerName() : "a removed owner";
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& e) {
        log_.error("A routine of " + owner + " ended with an error: " + exceptionType(e));
      } catch (...) {
        log_.error("A routine of " + owner + " ended with an error");
      }
    }
    destroySlot(index);
  } else if (s.stopRequested) {
    destroySlot(index);
  }
}

void Scheduler::destroySlot(std::uint32_t index) {
  Slot& s = slots_[index];
  if (!s.inUse)
    return;
  if (s.handle)
    s.handle.destroy();
  s.handle = {};
  // The owner may be gone already (its slot is then all that is left of it).
  if (s.ownerToken->alive) {
    auto& owned = s.owner->routineSlots_;
    owned.erase(std::remove(owned.begin(), owned.end(), index), owned.end());
  }
  detail::release(s.ownerToken);
  s.ownerToken = nullptr;
  s.owner = nullptr;
  s.predicate = nullptr;
  s.inUse = false;
  s.wait = Wait::None;
  // Raising gen is what drops leftover waits: a timer holding slot 4 with gen 7 no longer matches
  // once the slot has moved to gen 8.
  ++s.gen;
  free_.push_back(index);
}

void Scheduler::stopAll(RoutineOwner& owner) {
  // Copied, because destroySlot() erases from the owner's own list.
  const auto owned = owner.routineSlots_;
  for (std::uint32_t index : owned) {
    if (slots_[index].running) {
      // Still on the stack: it ends at its next wait.
      slots_[index].stopRequested = true;
    } else {
      destroySlot(index);
    }
  }
}

void Scheduler::waitSeconds(std::uint32_t index, double secs) {
  Slot& s = slots_[index];
  if (s.stopRequested)
    return;
  // NaN would never compare due and would disorder the timer queue: it waits a frame.
  if (!(secs > kShortestWait)) {
    waitFrame(index);
    return;
  }
  s.wait = Wait::Seconds;
  // At time 10 a wait of 0.5 is due at 10.5; the frame limit also keeps it out of the frame that
  // asked.
  routineTimers_[clockIndex(s.clock)].push(
      {now(s.clock) + secs, ++seq_, time_.frameCount() + 1, index, s.gen});
}

void Scheduler::waitFrame(std::uint32_t index) {
  Slot& s = slots_[index];
  if (s.stopRequested)
    return;
  s.wait = Wait::Frame;
  // resumeDue() compares this with the current frame, so a wait filed during its own pass is left
  // for a later frame.
  s.waitFrame = time_.frameCount();
  frameWaits_.push_back({index, s.gen});
}

void Scheduler::waitUntil(std::uint32_t index, std::function<bool()> predicate) {
  Slot& s = slots_[index];
  if (s.stopRequested)
    return;
  s.wait = Wait::Until;
  s.waitFrame = time_.frameCount();
  s.predicate = std::move(predicate);
  untilWaits_.push_back({index, s.gen});
}

// For waits ended by a call to wake(), which needs the gen returned here and does nothing if the
// slot has been freed or reused since.
std::uint32_t Scheduler::waitWake(std::uint32_t index) {
  Slot& s = slots_[index];
  if (!s.stopRequested)
    s.wait = Wait::Wake;
  return s.gen;
}

void Scheduler::wake(std::uint32_t index, std::uint32_t gen) {
  if (index >= slots_.size())
    return;
  const Slot& s = slots_[index];
  if (s.inUse && s.gen == gen && s.wait == Wait::Wake && !s.running)
    resume(index);
}

// Timers held back for a later frame are set aside until the loop ends; pushed back at once, they
// would be popped again without end. This also limits repeats: a call with interval 0.1 in a frame
// that moves 0.35 runs once, then catches up by one run a frame.
template <class Fn>
void Scheduler::popDue(TimerHeap& heap, double nowOnClock, Fn&& fn) {
  const double reached = nowOnClock + kTimeEpsilon;
  const std::uint64_t frame = time_.frameCount();
  while (!heap.empty() && heap.top().due <= reached) {
    Timer t = heap.top();
    heap.pop();
    if (t.minFrame > frame) {
      deferred_.push_back(t);
      continue;
    }
    fn(t);
  }
  for (const Timer& t : deferred_)
    heap.push(t);
  deferred_.clear();
}

// Frame waits come first, then timers, then conditions. The frame and condition queues are swapped
// out before the walk, since a resumed body may add to them. A body that goes from one of these
// waits to another is not resumed twice in a pass, as the new wait records the current frame.
void Scheduler::resumeDue() {
  const std::uint64_t frame = time_.frameCount();
  if (!frameWaits_.empty()) {
    std::vector<SlotRef> waiting;
    waiting.swap(frameWaits_);
    for (const SlotRef& r : waiting) {
      const Slot& s = slots_[r.index];
      if (!s.inUse || s.gen != r.gen || s.wait != Wait::Frame)
        continue;
      if (s.waitFrame >= frame) {
        frameWaits_.push_back(r);
        continue;
      }
      resume(r.index);
    }
  }
  // Game time first, then unscaled time; each in due order.
  for (Clock clock : {Clock::Game, Clock::Unscaled}) {
    popDue(routineTimers_[clockIndex(clock)], now(clock), [this](const Timer& t) {
      const Slot& s = slots_[t.index];
      if (s.inUse && s.gen == t.gen && s.wait == Wait::Seconds)
        resume(t.index);
    });
  }
  if (!untilWaits_.empty()) {
    std::vector<SlotRef> waiting;
    waiting.swap(untilWaits_);
    for (const SlotRef& r : waiting) {
      Slot& s = slots_[r.index];
      if (!s.inUse || s.gen != r.gen || s.wait != Wait::Until)
        continue;
      if (s.waitFrame >= frame || !s.predicate()) {
        untilWaits_.push_back(r);
        continue;
      }
      // Cleared before the resume, since the body may store a new predicate here at its next
      // until().
      slots_[r.index].predicate = nullptr;
      resume(r.index);
    }
  }
}

void Scheduler::schedule(Component& owner, std::string_view name, std::function<void()> fn,
                         double delay, double interval, Clock clock) {
  std::uint32_t index;
  if (!freeCalls_.empty()) {
    index = freeCalls_.back();
    freeCalls_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(calls_.size());
    calls_.emplace_back();
  }
  Call& c = calls_[index];
  c.owner = &owner;
  c.ownerToken = detail::acquire(owner.lifeToken());
  // A snapshot: cancel(owner) raises the owner's count, which outdates the calls made before it
  // but not those made after.
  c.epoch = owner.callEpoch_;
  c.name = name;
  c.fn = std::move(fn);
  // A repeating call runs at most once a frame. A NaN delay is due at once and a NaN interval
  // does not repeat: NaN times would never come due and would disorder the timer queue.
  if (std::isnan(delay))
    delay = 0.0;
  // An interval of 0 becomes 1e-6 and still repeats; a negative one becomes -1, which
  // runDueCalls() takes as a single run.
  c.interval = !(interval >= 0.0) ? -1.0 : std::max(interval, kShortestWait);
  c.clock = clock;
  c.cancelled = false;
  c.inUse = true;
  callTimers_[clockIndex(clock)].push(
      {now(clock) + std::max(delay, 0.0), ++seq_, time_.frameCount() + 1, index, c.gen});
}

// The life token is tested before the owner is read, so the order of these tests matters.
bool Scheduler::callLive(const Call& c) const {
  return c.inUse && !c.cancelled && c.ownerToken->alive && !c.owner->removed_ &&
         c.epoch == c.owner->callEpoch_;
}

void Scheduler::freeCall(std::uint32_t index) {
  Call& c = calls_[index];
  detail::release(c.ownerToken);
  c.ownerToken = nullptr;
  c.owner = nullptr;
  c.fn = nullptr;
  c.inUse = false;
  ++c.gen;
  freeCalls_.push_back(index);
}

void Scheduler::cancel(Component& owner) {
  ++owner.callEpoch_;
}

// Only flags the calls: their timers are still in the heap, and runDueCalls() frees each entry
// when its timer comes due.
void Scheduler::cancel(Component& owner, std::string_view name) {
  for (auto& c : calls_) {
    if (c.inUse && c.owner == &owner && c.name == name)
      c.cancelled = true;
  }
}

// A one-shot call still counts while its own function runs, as it is freed only afterwards.
bool Scheduler::isScheduled(const Component& owner, std::string_view name, bool anyName) const {
  for (const auto& c : calls_) {
    if (c.owner == &owner && callLive(c) && (anyName || c.name == name))
      return true;
  }
  return false;
}

void Scheduler::runDueCalls() {
  for (Clock clock : {Clock::Game, Clock::Unscaled}) {
    TimerHeap& heap = callTimers_[clockIndex(clock)];
    popDue(heap, now(clock), [this, &heap](const Timer& t) {
      if (calls_[t.index].gen != t.gen)
        return;
      if (!callLive(calls_[t.index])) {
        freeCall(t.index);
        return;
      }
      // Moved out while it runs: the call may schedule more and grow `calls_`.
      auto fn = std::move(calls_[t.index].fn);
      const bool repeating = calls_[t.index].interval >= 0.0;
      if (repeating) {
        // Counted from the due time, not from now, so late frames don't add up: due 2.0 with
        // interval 0.5 gives 2.5 even if this frame is at 2.03.
        heap.push(
            {t.due + calls_[t.index].interval, ++seq_, time_.frameCount() + 1, t.index, t.gen});
      }
      fn();
      if (repeating) {
        // A call cancelled by its own function gets the function back too; the entry is freed when
        // its next timer comes due.
        calls_[t.index].fn = std::move(fn);
      } else {
        freeCall(t.index);
      }
    });
  }
}

}  // namespace platform
