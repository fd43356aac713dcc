// Animation curves: the values at and between keys, held flat beyond the ends, keys in any order,
// and the reads that must not go wrong (no keys, a time that is not a number).

#include "platform/graphics/animation_curve.hpp"

#include <limits>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(AnimationCurveTest, ReadsItsKeysJoinsThemAndHoldsTheEnds) {
  const AnimationCurve ramp = AnimationCurve::linear(1.0f, 10.0f, 3.0f, 20.0f);
  // A smooth rise with flat ends: keys (0, 0) and (2, 4), slopes 0 at both.
  const AnimationCurve ease({CurveKey{2.0f, 4.0f, 0.0f, 0.0f}, CurveKey{0.0f, 0.0f, 0.0f, 0.0f}});
  struct Case {
    const char* name;
    const AnimationCurve& curve;
    float time;
    float value;
  };
  const Case cases[] = {
      {"before the first key", ramp, 0.0f, 10.0f},
      {"at the first key", ramp, 1.0f, 10.0f},
      {"a straight line between", ramp, 1.5f, 12.5f},
      {"at the last key", ramp, 3.0f, 20.0f},
      {"after the last key", ramp, 50.0f, 20.0f},
      {"keys given out of order", ease, 2.0f, 4.0f},
      {"half way up an eased rise", ease, 1.0f, 2.0f},
      {"a quarter of an eased rise is below a straight line", ease, 0.5f, 0.625f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.curve.evaluate(c.time), c.value, 1e-5f) << c.name;
}

TEST(AnimationCurveTest, OddCurvesAndTimesReadSafely) {
  EXPECT_EQ(AnimationCurve().evaluate(3.0f), 0.0f) << "no keys";
  EXPECT_EQ(AnimationCurve::constant(0.0f).evaluate(1e9f), 0.0f);
  EXPECT_EQ(AnimationCurve::linear(2.0f, 1.0f, 2.0f, 5.0f).evaluate(2.0f), 5.0f)
      << "a line of no length is its end value";
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(AnimationCurve::linear(0.0f, 1.0f, 1.0f, 2.0f).evaluate(nan), 1.0f);
}

}  // namespace
}  // namespace platform
