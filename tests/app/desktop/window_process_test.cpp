// `paradrop` in a window as a user runs it: the same options as headless, the same limits, the
// same signals, and recordings that replay to the same log whichever way each run was shown.

#include <csignal>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/child_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using platform::test::ChildProcess;
using platform::test::ProcessOutcome;
using platform::test::readBytes;
using platform::test::TempFolder;

class WindowProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY"))
      GTEST_SKIP() << "No display for the window tests; run them under xvfb-run -a";
  }

  std::string folder(const std::string& name) const { return (work_ / name).string(); }

  ProcessOutcome paradrop(const std::string& name, std::vector<std::string> args) {
    args.insert(args.end(), {"--data-dir", folder(name), "--audio-driver", "dummy"});
    ChildProcess child(PARADROP_BIN, args, work_.path(), name);
    return child.finish();
  }

  // The log of a run less what differs by design: its first line (its own options), its data
  // folder, and what the sound library of the machine says on stderr.
  std::string comparable(const ProcessOutcome& run, const std::string& name) const {
    std::string text = std::regex_replace(run.err, std::regex("ALSA lib [^\n]*\n"), "");
    text.erase(0, text.find('\n') + 1);
    const std::string own = folder(name);
    for (auto at = text.find(own); at != std::string::npos; at = text.find(own, at))
      text.replace(at, own.size(), "<data>");
    return text;
  }
  // "ran 242 frames (4.01 s of game time)" of the summary line.
  static std::string summary(const std::string& out) {
    std::smatch m;
    return std::regex_search(out, m, std::regex("ran [0-9]+ frames \\([0-9.]+ s of game time\\)"))
               ? m.str()
               : "no summary in: " + out;
  }

  TempFolder work_;
};

TEST_F(WindowProcessTest, ATimeLimitEndsAWindowRunAsItEndsAHeadlessOne) {
  const ProcessOutcome run = paradrop("limited", {"--window", "--seconds", "2"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("(2.00 s of game time)"), std::string::npos) << run.out;
}

TEST_F(WindowProcessTest, SigtermEndsAWindowRunWithWhatWasHeldBackWritten) {
  const std::string data = folder("stopped");
  ChildProcess child(PARADROP_BIN, {"--window", "--data-dir", data, "--audio-driver", "dummy"},
                     work_.path(), "stopped");
  ASSERT_TRUE(child.started());
  // Under way once the first screen is in the log.
  const auto log = work_ / "stopped/paradrop.log";
  ASSERT_TRUE(ChildProcess::waitFor([&] {
    std::error_code ignored;
    return std::filesystem::exists(log, ignored) &&
           readBytes(log).find("Scene loaded: MainMenu") != std::string::npos;
  }));
  child.signal(SIGTERM);
  const ProcessOutcome run = child.finish();
  EXPECT_EQ(run.code, 143) << run.err;
  EXPECT_NE(run.err.find("[info] Stopping on SIGTERM: writing what was held back"),
            std::string::npos)
      << run.err;
  EXPECT_NE(readBytes(work_ / "stopped/SavedData.json").find("\"FreeSimple\""), std::string::npos);
}

// A window's frames last what they really took; a recording keeps their lengths, so the run
// replays headless frame for frame (the same frames, the same game time, the same log), and a
// headless recording plays the same in the window.
TEST_F(WindowProcessTest, RecordingsReplayToTheSameLogInAWindowAndHeadless) {
  const std::string fromWindow = folder("window.rec");
  const ProcessOutcome shown =
      paradrop("shown", {"--window", "--seconds", "4", "--record", fromWindow});
  ASSERT_EQ(shown.code, 0) << shown.err;
  const ProcessOutcome headless = paradrop("headless", {"--headless", "--replay", fromWindow});
  ASSERT_EQ(headless.code, 0) << headless.err;
  EXPECT_NE(readBytes(fromWindow).find("\"seconds\":"), std::string::npos)
      << "a window's frames do not all last the fixed step";
  EXPECT_EQ(summary(headless.out), summary(shown.out));
  EXPECT_EQ(comparable(headless, "headless"), comparable(shown, "shown"));

  const std::string fromHeadless = folder("headless.rec");
  const ProcessOutcome played =
      paradrop("played", {"--headless", "--seconds", "4", "--seed", "9", "--record", fromHeadless});
  ASSERT_EQ(played.code, 0) << played.err;
  const ProcessOutcome watched = paradrop("watched", {"--window", "--replay", fromHeadless});
  ASSERT_EQ(watched.code, 0) << watched.err;
  EXPECT_EQ(summary(watched.out), summary(played.out));
  EXPECT_EQ(comparable(watched, "watched"), comparable(played, "played"));
}

TEST_F(WindowProcessTest, AScreenshotOfAReplayIsOfTheReplayedRun) {
  const std::string rec = folder("run.rec");
  ASSERT_EQ(paradrop("recorded", {"--headless", "--seconds", "6", "--record", rec}).code, 0);
  const std::string png = folder("last.png");
  const ProcessOutcome shot = paradrop("shot", {"--screenshot", png, "--replay", rec});
  ASSERT_EQ(shot.code, 0) << shot.err;
  EXPECT_NE(shot.out.find("after 360 frames"), std::string::npos) << shot.out;
  EXPECT_NE(shot.err.find("Scene loaded: MainMenu"), std::string::npos) << shot.err;
}

}  // namespace
