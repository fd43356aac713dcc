// The parts of the desktop front end that need no window: option parsing and the sound cushion.

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "app/desktop/sound_out.hpp"
#include "app/desktop/window_options.hpp"

namespace app {
namespace {

TEST(WindowOptions, SizeIsWidthByHeightWithinBounds) {
  struct Case {
    const char* text;
    std::optional<std::pair<int, int>> size;
  };
  const Case cases[] = {
      {"1280x720", std::pair{1280, 720}},
      {"64X64", std::pair{64, 64}},
      {"16384x100", std::pair{16384, 100}},
      {"63x100", std::nullopt},
      {"100x16385", std::nullopt},
      {"1280", std::nullopt},
      {"x720", std::nullopt},
      {"1280x", std::nullopt},
      {"12a0x720", std::nullopt},
      {"-1280x720", std::nullopt},
      {"1280x720x3", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parseWindowSize(c.text), c.size) << c.text;
}

TEST(SoundCushion, KeepsTheQueueBetweenFiftyAndAHundredMilliseconds) {
  constexpr int kRate = 1000;  // one frame a millisecond keeps the figures readable
  struct Case {
    std::size_t queued, block, silence, keep;
  };
  const Case cases[] = {
      {0, 16, 75, 16},   // starting, or after a stall: refill to 75 ms, then the block
      {49, 16, 26, 16},  // just under the floor
      {60, 16, 0, 16},   // within the cushion: the block as it is
      {90, 16, 0, 10},   // the block would pass 100 ms: only what fits
      {100, 16, 0, 0},   // full: the block is dropped rather than letting the sound lag
      {250, 16, 0, 0},
  };
  for (const Case& c : cases) {
    const CushionPlan plan = planCushion(c.queued, c.block, kRate);
    EXPECT_EQ(plan.silenceBefore, c.silence) << c.queued;
    EXPECT_EQ(plan.keep, c.keep) << c.queued;
  }
}

}  // namespace
}  // namespace app
