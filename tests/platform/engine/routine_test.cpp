// Routines: the short waits, conditions, the body running at once up to its first wait, and
// how a routine ends when its object goes inactive.

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

using Frames = std::vector<std::uint64_t>;
using RoutineMaker = Routine (*)(Frames*, const GameTime*);

// Starts coroutines on components, runs frames and compares the frame numbers or steps they wrote
// down. The routines are free functions that take pointers to lists held by the test, because a
// coroutine copies its parameters into its own state and can use them long after the starting call
// has returned. The lists must therefore outlive the routine. Starting one runs its body up to the
// first wait, and each later part runs inside a frame.
Routine afterNextFrame(Frames* out, const GameTime* time) {
  co_await nextFrame();
  out->push_back(time->frameCount());
}
Routine afterZeroSeconds(Frames* out, const GameTime* time) {
  co_await seconds(0);
  out->push_back(time->frameCount());
}
// A wait that is already over counts as a zero wait: it resumes on the next frame, neither at once
// nor never.
Routine afterNegativeSeconds(Frames* out, const GameTime* time) {
  co_await seconds(-1);
  out->push_back(time->frameCount());
}
// The condition holds from the start, which shows that until gives the frame back before its first
// check.
Routine afterTrueCondition(Frames* out, const GameTime* time) {
  co_await until([] { return true; });
  out->push_back(time->frameCount());
}

// A wait together with the time scale it runs under. Scale 0 freezes game time, yet frames still
// go by and these waits must still end.
struct ShortWait {
  const char* name;
  RoutineMaker routine;
  float scale;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const ShortWait& c, std::ostream* out) {
  *out << c.name;
}

class ShortWaitTest : public EngineTest, public ::testing::WithParamInterface<ShortWait> {};

// However short, a wait never resumes in the frame that began it: a routine that waits in a
// loop must give the frame back every time round.
TEST_P(ShortWaitTest, ResumesOnTheNextFrame) {
  const ShortWait& c = GetParam();
  time().setScale(c.scale);
  for (const bool duringFrame : {false, true}) {
    SCOPED_TRACE(duringFrame ? "started during a frame" : "started between frames");
    Frames resumed;
    Probe& p = probe(engine().createObject("O"), "P");
    frame();
    // Between frames the count is still that of the frame just run, so that is the frame the
    // routine begins in. In the first pass it begins in frame 1 and must resume in frame 2.
    std::uint64_t began = time().frameCount();
    if (duringFrame) {
      // The hook starts the routine in the coming frame: in the second pass the count stands at 7,
      // so it begins in frame 8 and must resume in frame 9.
      began = began + 1;
      p.whenUpdate = [&](Probe& self) {
        // The hook runs every frame, so without this test it would start a new routine each time.
        if (self.time().frameCount() == began)
          self.startRoutine(c.routine(&resumed, &time()));
      };
    } else {
      p.startRoutine(c.routine(&resumed, &time()));
    }
    // More frames than needed, so that a late or second resume would show in the list.
    frame(4);
    EXPECT_EQ(resumed, Frames{began + 1});
    // The hook refers to locals of this pass, so its object has to be gone before they are.
    p.object().destroy();
    frame();
  }
}

INSTANTIATE_TEST_SUITE_P(Waits, ShortWaitTest,
                         ::testing::Values(ShortWait{"NextFrame", afterNextFrame, 1.0f},
                                           ShortWait{"NextFrameFrozen", afterNextFrame, 0.0f},
                                           ShortWait{"ZeroSeconds", afterZeroSeconds, 1.0f},
                                           ShortWait{"ZeroSecondsFrozen", afterZeroSeconds, 0.0f},
                                           ShortWait{"NegativeSeconds", afterNegativeSeconds, 1.0f},
                                           ShortWait{"TrueCondition", afterTrueCondition, 1.0f},
                                           ShortWait{"TrueConditionFrozen", afterTrueCondition,
                                                     0.0f}),
                         CaseName());

using RoutineTest = EngineTest;

Routine untilFrame(std::uint64_t frame, int* checks, Frames* out, const GameTime* time) {
  // The pointers are captured by copy, so each check reads the current frame count and adds to the
  // test's own counter.
  co_await until([=] {
    ++*checks;
    return time->frameCount() >= frame;
  });
  out->push_back(time->frameCount());
}

TEST_F(RoutineTest, ConditionIsCheckedOncePerFrameUntilItHolds) {
  Probe& p = probe(engine().createObject("O"), "P");
  frame(2);
  int checks = 0;
  Frames resumed;
  // Begun in frame 2, the routine is checked in frames 3, 4, 5, 6 and 7, which makes five checks.
  p.startRoutine(untilFrame(7, &checks, &resumed, &time()));
  EXPECT_EQ(checks, 0) << "not checked in the frame it began";
  // Runs on to frame 12, so a condition still being checked after it held would push the count
  // past five.
  frame(10);
  EXPECT_EQ(resumed, Frames{7});
  EXPECT_EQ(checks, 5) << "frames 3 to 7";
}

Routine twoSteps(std::vector<std::string>* out) {
  out->push_back("before the wait");
  co_await nextFrame();
  out->push_back("after the wait");
}

TEST_F(RoutineTest, BodyRunsAtOnceUpToItsFirstWait) {
  Probe& p = probe(engine().createObject("O"), "P");
  std::vector<std::string> steps;
  p.startRoutine(twoSteps(&steps));
  EXPECT_EQ(steps, std::vector<std::string>{"before the wait"});
  EXPECT_EQ(p.routineCount(), 1u);
  frame();
  EXPECT_EQ(steps, (std::vector<std::string>{"before the wait", "after the wait"}));
  // A routine that has run to its end no longer counts as one of its owner's.
  EXPECT_EQ(p.routineCount(), 0u);
}

// With waitFirst the object is switched off while a frame resumes the routine, and without it
// inside the startRoutine call itself. Either way the running code is not cut off: "b" is still
// written, and the routine ends at the wait before "c".
Routine switchesItselfOff(SceneObject* object, bool waitFirst, std::vector<std::string>* out) {
  if (waitFirst)
    co_await nextFrame();
  out->push_back("a");
  object->setActive(false);
  out->push_back("b");
  co_await nextFrame();
  out->push_back("c");
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsObjectEndsAtItsNextWait) {
  for (const bool waitFirst : {false, true}) {
    SCOPED_TRACE(waitFirst ? "after a wait" : "in its first run");
    SceneObject& object = engine().createObject("O");
    Probe& p = probe(object, "P");
    std::vector<std::string> steps;
    p.startRoutine(switchesItselfOff(&object, waitFirst, &steps));
    frame(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p.routineCount(), 0u);
    // Switching the object on again does not bring the ended routine back.
    object.setActive(true);
    frame(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "b"}));
    object.destroy();
    frame();
  }
}

TEST_F(RoutineTest, RoutineOnAnInactiveObjectDoesNotStart) {
  SceneObject& object = engine().createObject("Jeep");
  Ticker& ticker = object.addComponent<Ticker>();
  object.setActive(false);
  std::vector<std::string> steps;
  // The body is not entered at all: twoSteps writes its first step before any wait, and even that
  // is missing.
  ticker.startRoutine(twoSteps(&steps));
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(logTexts(),
            std::vector<std::string>{"A routine of Ticker could not start: 'Jeep' is inactive"});
  // The refused routine is dropped, not kept until the object is active again.
  object.setActive(true);
  frame(2);
  EXPECT_TRUE(steps.empty());
}

// Waiting first makes the exception come up inside a frame, not in the call that starts the
// routine.
Routine failsAfterAWait() {
  co_await nextFrame();
  throw std::runtime_error("no parachute");
}

TEST_F(RoutineTest, RoutineThatThrowsEndsWithAnErrorLine) {
  Ticker& ticker = engine().createObject("Jeep").addComponent<Ticker>();
  ticker.startRoutine(failsAfterAWait());
  // The exception must not leave the frame loop, or this call would throw and fail the test.
  frame(2);
  EXPECT_EQ(
      logTexts(),
      // The type, never the message, which may quote a file or a player's data.
      std::vector<std::string>{"A routine of Ticker ended with an error: std::runtime_error"});
  EXPECT_EQ(ticker.routineCount(), 0u);
}

TEST_F(RoutineTest, StopAllRoutinesEndsThemAll) {
  Ticker& ticker = engine().createObject("Jeep").addComponent<Ticker>();
  Frames beats, other;
  ticker.startRoutine(beatEveryFrame(&beats, &time()));
  ticker.startRoutine(beatEveryFrame(&other, &time()));
  frame();
  ticker.stopAllRoutines();
  frame(2);
  // Both routines beat in the one frame before the stop, and the two frames after it add nothing.
  EXPECT_EQ(beats, Frames{1});
  EXPECT_EQ(other, Frames{1});
  EXPECT_EQ(ticker.routineCount(), 0u);
}

}  // namespace
}  // namespace platform::test
