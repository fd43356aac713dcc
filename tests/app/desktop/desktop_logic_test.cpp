// The parts of the desktop front end that need no window: option parsing, the sound cushion and
// the address opener.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <utility>

#include <unistd.h>

#include "app/desktop/address_opener.hpp"
#include "app/desktop/sound_out.hpp"
#include "app/desktop/window_options.hpp"
#include "tests/support/temp_folder.hpp"

namespace app {
namespace {

TEST(DesktopAddressOpener, HandsOnlyWebAddressesOnAndEachAsOneArgument) {
  // A stand-in for xdg-open that writes each argument it got on a line of its own.
  platform::test::TempFolder folder;
  const std::filesystem::path out = folder.path() / "arguments";
  const std::filesystem::path program = folder.path() / "fake-open";
  platform::test::writeBytes(
      program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out.string() +
                   ".part\"\nmv \"" + out.string() + ".part\" \"" + out.string() + "\"\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  DesktopAddressOpener opener(program.string());

  struct Case {
    std::string address;
    platform::OpenOutcome outcome;
  };
  const Case cases[] = {
      // Quotes, a semicolon and spaces mean nothing: no shell ever reads the address.
      {"https://paradrop.example.com/privacy?a=1&b='2'; rm -rf ~ \"$HOME\"",
       platform::OpenOutcome::Opened},
      {"http://paradrop.example.com/more-games", platform::OpenOutcome::Opened},
      {"--help", platform::OpenOutcome::Refused},
      {"/etc/passwd", platform::OpenOutcome::Refused},
      {"file:///etc/passwd", platform::OpenOutcome::Refused},
      {"market://details?id=com.paradrop.commando", platform::OpenOutcome::Refused},
      {"https://", platform::OpenOutcome::Refused},
      {"https://paradrop.example.com/\nsecond line", platform::OpenOutcome::Refused},
      {"", platform::OpenOutcome::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    std::filesystem::remove(out);
    EXPECT_EQ(opener.open(c.address), c.outcome);
    if (c.outcome != platform::OpenOutcome::Opened)
      continue;
    for (int wait = 0; wait < 500 && !std::filesystem::exists(out); ++wait)
      ::usleep(10'000);
    EXPECT_EQ(platform::test::readBytes(out), c.address + "\n") << "one argument, as it was";
  }

  DesktopAddressOpener missing((folder.path() / "no-such-program").string());
  EXPECT_EQ(missing.open("https://paradrop.example.com/privacy"), platform::OpenOutcome::Failed);
}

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
