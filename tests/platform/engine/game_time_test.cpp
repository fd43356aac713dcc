// Game time: the scale, scaled and unscaled frame durations, the game clock, the frame count,
// and the 50 Hz physics steps that run on game time.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

using GameTimeTest = EngineTest;

// The legs run one after another on the same engine, so the expected clocks add up instead of
// restarting. After the last leg game time stands at 30 + 15 + 0 + 30 = 75 steps, while unscaled
// time and the frame count have gone through 85.
TEST_F(GameTimeTest, ScaleMultipliesEveryFrameDuration) {
  struct Leg {
    float scale;
    int frames;
  };
  const double step = engine().config().fixedStep;
  double gameTime = 0.0;
  double unscaledTime = 0.0;
  std::uint64_t frames = 0;
  for (const Leg& leg : {Leg{1.0f, 30}, Leg{0.5f, 30}, Leg{0.0f, 10}, Leg{2.0f, 15}}) {
    SCOPED_TRACE(::testing::Message() << "scale " << leg.scale);
    time().setScale(leg.scale);
    EXPECT_EQ(time().scale(), leg.scale);
    engine().runFrames(static_cast<std::uint64_t>(leg.frames));
    gameTime += step * leg.scale * leg.frames;
    unscaledTime += step * leg.frames;
    frames += static_cast<std::uint64_t>(leg.frames);
    EXPECT_FLOAT_EQ(time().deltaTime(), static_cast<float>(step * leg.scale));
    EXPECT_FLOAT_EQ(time().unscaledDeltaTime(), static_cast<float>(step));
    EXPECT_NEAR(time().time(), gameTime, 1e-9);
    EXPECT_NEAR(time().unscaledTime(), unscaledTime, 1e-9);
    EXPECT_EQ(time().frameCount(), frames);
  }
  // A negative scale is stored as 0, which pauses game time.
  time().setScale(-1.0f);
  EXPECT_EQ(time().scale(), 0.0f) << "a clock never runs backwards";
}

struct PhysicsCase {
  const char* name;
  double fps;
  float scale;
  // Counted over one unscaled second: 50 times the scale, whatever the frame rate.
  int stepsPerSecond;
};

void PrintTo(const PhysicsCase& c, std::ostream* out) {
  *out << c.name;
}

class PhysicsCadenceTest : public EngineTest, public ::testing::WithParamInterface<PhysicsCase> {};

TEST_P(PhysicsCadenceTest, StepsAt50HzOfGameTime) {
  const PhysicsCase& c = GetParam();
  // Restart before adding the probe, because replacing the engine takes its objects with it.
  restartEngine(1.0 / c.fps);
  // Frame hooks must be on here: without them the probe leaves onPhysicsStep out of the journal,
  // and the frozen case would pass for the wrong reason.
  probe(engine().createObject("Body"), "Body", true);
  time().setScale(c.scale);
  // The second is unscaled. At scale 0.5 it holds 0.5 s of game time, and 0.5 / 0.02 gives 25
  // steps.
  engine().runFor(1.0);
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "Body:onPhysicsStep"), c.stepsPerSecond);
}

INSTANTIATE_TEST_SUITE_P(Cadence, PhysicsCadenceTest,
                         ::testing::Values(PhysicsCase{"Full", 60, 1.0f, 50},
                                           PhysicsCase{"Half", 60, 0.5f, 25},
                                           PhysicsCase{"Frozen", 60, 0.0f, 0},
                                           PhysicsCase{"Double", 60, 2.0f, 100},
                                           PhysicsCase{"SlowFrames", 30, 1.0f, 50},
                                           PhysicsCase{"FastFrames", 144, 1.0f, 50}),
                         CaseName());

}  // namespace
}  // namespace platform::test
