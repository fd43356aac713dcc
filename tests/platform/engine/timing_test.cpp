// When waits of game time come due, for everything that waits on it: a routine's
// `co_await seconds(1)`, a call scheduled once after 1 s, a call repeating every 0.5 s and a
// 1 s tween. Each is due at the first frame whose game time has reached the time it began plus
// its wait, at every frame rate and time scale, whether it began between frames or during one.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/engine/tweens.hpp"
#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

using Frames = std::vector<std::uint64_t>;

Routine noteAfter(double wait, Frames* out, const GameTime* time) {
  co_await seconds(wait);
  out->push_back(time->frameCount());
}

// Starts all four waits at once, from the test or from its own onUpdate.
class Launcher : public Ticker {
 public:
  Frames resumed, completed;
  std::uint64_t launchInFrame = 0;  // 0: the test launches between frames

  void launch() {
    startRoutine(noteAfter(1.0, &resumed, &time()));
    schedule(&Ticker::Tick, 1.0);
    scheduleRepeating(&Ticker::Tock, 0.5, 0.5);
    tween().moveLocal(object(), {1, 0, 0}, 1.0).onComplete([this] {
      completed.push_back(time().frameCount());
    });
  }

 protected:
  void onUpdate() override {
    if (time().frameCount() == launchInFrame)
      launch();
  }
};

struct TimingCase {
  const char* name;
  double fps;
  float scale;
  bool duringFrame;
  int framesPerSecond;  // frames one second of game time takes; 0 when time stands still
};

void PrintTo(const TimingCase& c, std::ostream* out) {
  *out << c.name;
}

class TimingTest : public EngineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TimingTest, WaitsComeDueAtTheFirstFrameThatReachesThem) {
  const TimingCase& c = GetParam();
  restartEngine(1.0 / c.fps);
  SceneObject& object = engine().createObject("Launcher");
  Launcher& launcher = object.addComponent<Launcher>();
  time().setScale(c.scale);
  engine().runFrames(3);
  if (c.duringFrame) {
    launcher.launchInFrame = 4;
    engine().runFrame();
  } else {
    launcher.launch();
  }
  const std::uint64_t began = time().frameCount();
  const auto end = began + static_cast<std::uint64_t>(5 * c.fps);

  const auto f = static_cast<std::uint64_t>(c.framesPerSecond);
  Frames once, repeating;
  if (f > 0) {
    once = {began + f};
    // The k-th repeat is due at k half seconds: the first frame at or after it.
    for (std::uint64_t k = 1; began + (k * f + 1) / 2 <= end; ++k)
      repeating.push_back(began + (k * f + 1) / 2);
  }

  while (time().frameCount() < end) {
    engine().runFrame();
    const float x = object.localPosition().x;
    if (f > 0 && time().frameCount() < once.front()) {
      ASSERT_LT(x, 1.0f) << "frame " << time().frameCount();
    }
    if (f == 0) {
      ASSERT_EQ(x, 0.0f) << "frame " << time().frameCount();
    }
  }
  EXPECT_EQ(launcher.resumed, once) << "routine";
  EXPECT_EQ(launcher.ticks, once) << "scheduled once";
  EXPECT_EQ(launcher.tocks, repeating) << "repeating";
  EXPECT_EQ(launcher.completed, once) << "tween";
  EXPECT_EQ(object.localPosition().x, f > 0 ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Rates, TimingTest,
                         ::testing::Values(TimingCase{"Scale1", 60, 1.0f, false, 60},
                                           TimingCase{"Scale1InFrame", 60, 1.0f, true, 60},
                                           TimingCase{"ScaleHalf", 60, 0.5f, false, 120},
                                           TimingCase{"ScaleHalfInFrame", 60, 0.5f, true, 120},
                                           TimingCase{"Scale0", 60, 0.0f, false, 0},
                                           TimingCase{"Scale0InFrame", 60, 0.0f, true, 0},
                                           TimingCase{"At50Fps", 50, 1.0f, false, 50},
                                           TimingCase{"At50FpsInFrame", 50, 1.0f, true, 50},
                                           TimingCase{"At55Fps", 55, 1.0f, false, 55},
                                           TimingCase{"At30FpsScale2", 30, 2.0f, false, 15},
                                           TimingCase{"At30FpsScale2InFrame", 30, 2.0f, true, 15}),
                         CaseName());

}  // namespace
}  // namespace platform::test
