/*
 * Drives one Atmosphere component through ordinary, reversed, negative, NaN and infinite values
 * and checks what it reports back. The same component serves every case, so each row also has to
 * replace what the row before it left behind.
 */
#include "platform/graphics/atmosphere.hpp"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene_object.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Odd values from a scene's data give clear air rather than a screen of fog or a wall of snow.
TEST(Atmosphere, FogAndSnowKeepToTheirRanges) {
  struct Case {
    float start, end;
    bool fog;
    float snow, snowKept;
  };
  // Reversed or non-finite ranges report no fog, while a start of -5 keeps its fog with the start
  // held at zero or above. Snowfall is held to 0..1, yet infinity gives 0, not 1.
  const std::vector<Case> cases = {{20.0f, 90.0f, true, 0.5f, 0.5f},
                                   {90.0f, 20.0f, false, 2.0f, 1.0f},
                                   {-5.0f, 30.0f, true, -1.0f, 0.0f},
                                   {kNaN, kNaN, false, kNaN, 0.0f},
                                   {0.0f, kInf, false, kInf, 0.0f}};
  test::FreshEngine fixture;
  auto& air = fixture.engine.createObject("Air").addComponent<Atmosphere>();
  EXPECT_FALSE(air.hasFog());
  EXPECT_EQ(air.snowfall(), 0.0f);
  for (const Case& c : cases) {
    air.setFog(kColorWhite, c.start, c.end);
    air.setSnowfall(c.snow);
    EXPECT_EQ(air.hasFog(), c.fog) << c.start << " to " << c.end;
    EXPECT_GE(air.fogStart(), 0.0f);
    EXPECT_EQ(air.snowfall(), c.snowKept) << c.snow;
  }
  air.clearFog();
  EXPECT_FALSE(air.hasFog());
}

}  // namespace
}  // namespace platform
