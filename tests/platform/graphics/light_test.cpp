/*
 * Checks that a light's intensity and range setters keep zero and positive values and turn
 * negative or NaN ones into zero.
 */
#include "platform/graphics/light.hpp"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene_object.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform {
namespace {

TEST(Light, IntensityAndRangeNeverGoNegative) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float given;
    float expected;
  };
  const std::vector<Case> cases = {{2.5f, 2.5f}, {0.0f, 0.0f}, {-1.0f, 0.0f}, {kNaN, 0.0f}};
  test::FreshEngine fixture;
  Light& light = fixture.engine.createObject("Lamp").addComponent<Light>(LightKind::Point);
  for (const auto& c : cases) {
    light.setIntensity(c.given);
    light.setRange(c.given);
    // NaN equals nothing, itself included, so its row passes only if the setter really stored 0.
    EXPECT_EQ(light.intensity(), c.expected) << c.given;
    EXPECT_EQ(light.range(), c.expected) << c.given;
  }
}

}  // namespace
}  // namespace platform
