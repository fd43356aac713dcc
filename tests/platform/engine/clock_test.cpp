// One timer on two clocks: routines and scheduled calls wait on game time unless they were
// started on unscaled time, which a pause (time scale 0) does not stop; a routine can wait for a
// tween; engine systems own routines too.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/scheduler.hpp"
#include "platform/engine/tweens.hpp"
#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

using Frames = std::vector<std::uint64_t>;

// Waits 0.5 s twice on its clock and writes down the frame of each step.
class Waiter : public Component {
 public:
  Frames steps, calls;
  void Call() { calls.push_back(time().frameCount()); }
  const OperationTable& operations() const override {
    static const OperationTable table = [] {
      OperationTable t;
      t.add("Call", &Waiter::Call);
      return t;
    }();
    return table;
  }
  Routine twoSteps(double first = 0.5) {
    co_await seconds(first);
    steps.push_back(time().frameCount());
    co_await seconds(0.5);
    steps.push_back(time().frameCount());
  }
};

struct ClockCase {
  const char* name;
  Clock clock;
  float scale;
  Frames expected;  // frames at 1/60 s; started between frames 0 and 1
};

void PrintTo(const ClockCase& c, std::ostream* out) {
  *out << c.name;
}

class ClockTest : public EngineTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, RoutinesAndScheduledCallsWaitOnTheirClock) {
  const ClockCase& c = GetParam();
  time().setScale(c.scale);
  Waiter& w = engine().createObject("W").addComponent<Waiter>();
  w.startRoutine(w.twoSteps(), c.clock);
  w.schedule(&Waiter::Call, 0.5, c.clock);
  w.scheduleRepeating("Call", 1.0, 10.0, c.clock);
  frame(120);
  EXPECT_EQ(w.steps, c.expected) << "routine";
  EXPECT_EQ(w.calls, c.expected) << "scheduled calls, by member and by name";
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, ClockTest,
    ::testing::Values(ClockCase{"GameTime", Clock::Game, 1.0f, {30, 60}},
                      ClockCase{"GameTimeAtHalfSpeed", Clock::Game, 0.5f, {60, 120}},
                      ClockCase{"GameTimePaused", Clock::Game, 0.0f, {}},
                      ClockCase{"UnscaledAtHalfSpeed", Clock::Unscaled, 0.5f, {30, 60}},
                      ClockCase{"UnscaledPaused", Clock::Unscaled, 0.0f, {30, 60}}),
    CaseName());

// Moves its object in three awaited tweens, writing down the frame each one ended in.
class Walker : public Component {
 public:
  Frames ends;
  Frames completions;
  OwnedTween second;

 protected:
  void onStart() override { startRoutine(walk()); }

 private:
  Routine walk() {
    co_await tween().moveLocal(object(), {1, 0, 0}, 0.5).onComplete([this] {
      completions.push_back(time().frameCount());
    });
    ends.push_back(time().frameCount());
    second = tween().moveLocal(object(), {2, 0, 0}, 10.0);
    co_await second;
    ends.push_back(time().frameCount());
    // An unowned tween can be awaited too.
    co_await engine().tweens().scale(object(), {2, 2, 2}, 0.25);
    ends.push_back(time().frameCount());
  }
};

TEST_F(EngineTest, AwaitedTweensResumeTheRoutineWhenTheyEnd) {
  struct Case {
    const char* name;
    bool killSecond;
    Frames ends;
  };
  // Started on frame 1: the first tween completes at frame 31, with its callback; the 10 s one
  // at frame 631, or, killed after frame 100, at the next tween step; the last 15 frames later.
  for (const Case& c :
       {Case{"played out", false, {31, 631, 646}}, Case{"second killed", true, {31, 101, 116}}}) {
    SCOPED_TRACE(c.name);
    restartEngine(1.0 / 60.0);
    Walker& w = engine().createObject("Walker").addComponent<Walker>();
    frame(100);
    if (c.killSecond)
      w.second.kill();
    EXPECT_FALSE(w.second.isPlaying() && c.killSecond);
    frame(600);
    EXPECT_EQ(w.ends, c.ends);
    EXPECT_EQ(w.completions, Frames{31}) << "the callback runs just before the routine resumes";
    EXPECT_TRUE(near(w.object().localScale(), {2, 2, 2}));
    EXPECT_EQ(engine().scheduler().runningRoutines(), 0u);
  }
}

TEST_F(EngineTest, ARoutineAwaitingATweenOfAnObjectThatGoesResumes) {
  Frames ends;
  SceneObject& crate = engine().createObject("Crate");
  Waiter& w = engine().createObject("W").addComponent<Waiter>();
  auto awaitCrate = [](Waiter& self, SceneObject& target, Frames& out) -> Routine {
    co_await self.tween().moveLocal(target, {0, 9, 0}, 5.0);
    out.push_back(self.time().frameCount());
  };
  w.startRoutine(awaitCrate(w, crate, ends));
  frame(10);
  crate.destroy();
  frame(3);
  EXPECT_EQ(ends, Frames{12}) << "the tween ends at the step after its object was removed";
}

// An engine system with a routine on unscaled time, as the scene fade and the ad network have.
class Pulse : public EngineSystem {
 public:
  explicit Pulse(Engine& engine) : engine_(engine) {}
  Frames beats;
  void begin() { startRoutine(beat(), Clock::Unscaled); }

 private:
  Routine beat() {
    for (;;) {
      co_await seconds(0.25);
      beats.push_back(engine_.time().frameCount());
    }
  }
  Engine& engine_;
};

TEST_F(EngineTest, EngineSystemsOwnRoutines) {
  time().setScale(0.0f);
  Pulse& pulse = engine().system<Pulse>();
  pulse.begin();
  frame(31);
  EXPECT_EQ(pulse.beats, (Frames{15, 30}));
  EXPECT_EQ(pulse.routineCount(), 1u);
  EXPECT_EQ(engine().scheduler().runningRoutines(), 1u);
}

// A NaN that reaches a wait, a scheduled call or a tween (a bad per-scene value) must not stall
// it for ever nor disorder the waits queued beside it.
TEST_F(EngineTest, NanWaitsResumeOnTheNextFrameAndKeepTheQueueInOrder) {
  Waiter& w = engine().createObject("W").addComponent<Waiter>();
  w.schedule(&Waiter::Call, 0.25);
  w.schedule(&Waiter::Call, std::nan(""));
  w.scheduleRepeating("Call", 0.5, std::nan(""));
  w.startRoutine(w.twoSteps(std::nan("")));
  SceneObject& box = engine().createObject("Box");
  engine().tweens().moveLocal(box, {1.0f, 0.0f, 0.0f}, std::nan(""));
  engine().runFrames(60);
  EXPECT_EQ(w.steps, (Frames{1, 31}));
  EXPECT_EQ(w.calls, (Frames{1, 15, 30})) << "NaN delay at once; the NaN interval never repeats";
  EXPECT_EQ(box.localPosition(), Vec3(1.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace platform::test
