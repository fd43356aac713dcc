// The right stick's look: nothing inside the dead zone, a gentle response to a small push, and a
// turn that speeds up only while the stick stays at its edge.

#include "platform/input/stick_look.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(StickLookTest, ASmallPushAimsFinelyAndAFullOneTurnsAtTheBaseRate) {
  struct Case {
    Vec2 stick;
    float degreesPerSecond;
  };
  const float half = (0.6f - StickLook::kDeadZone) / (1.0f - StickLook::kDeadZone);
  for (const Case& c : {Case{{0.15f, 0.0f}, 0.0f}, Case{{0.1f, 0.1f}, 0.0f},
                        Case{{0.6f, 0.0f}, StickLook::kDegreesPerSecond * half * half},
                        Case{{0.0f, -1.0f}, StickLook::kDegreesPerSecond}}) {
    StickLook look;
    const Vec2 turn = look.update(c.stick, kFrame);
    EXPECT_NEAR(glm::length(turn), c.degreesPerSecond * kFrame, 1e-4f)
        << c.stick.x << ", " << c.stick.y;
    if (c.degreesPerSecond > 0.0f) {
      // The turn goes the way the stick is pushed.
      EXPECT_GT(glm::dot(turn, c.stick), 0.0f);
    }
  }
}

TEST(StickLookTest, HeldAtTheEdgeTheTurnSpeedsUpAndCalmsAgainWhenLetBack) {
  StickLook look;
  const float base = StickLook::kDegreesPerSecond * kFrame;
  float first = 0.0f;
  float last = 0.0f;
  for (int i = 0; i < 90; ++i) {
    last = glm::length(look.update({1.0f, 0.0f}, kFrame));
    if (i == 0)
      first = last;
  }
  EXPECT_NEAR(first, base, 1e-4f) << "no boost at once";
  EXPECT_NEAR(last, base * StickLook::kBoost, 1e-3f) << "the whole boost after 1.5 s";
  // Eased off the edge, then pushed again: the boost starts over.
  look.update({0.5f, 0.0f}, kFrame);
  EXPECT_NEAR(glm::length(look.update({1.0f, 0.0f}, kFrame)), base, 1e-4f);
}

TEST(StickLookTest, ValuesThatAreNotNumbersTurnNothing) {
  StickLook look;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(look.update({nan, 1.0f}, kFrame), Vec2(0.0f));
  EXPECT_EQ(look.update({1.0f, 0.0f}, nan), Vec2(0.0f));
  EXPECT_EQ(look.update({1.0f, 0.0f}, 0.0f), Vec2(0.0f));
}

}  // namespace
}  // namespace platform
