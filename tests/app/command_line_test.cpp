// The executable's command line, run as a player or a script would: bad values refused with
// their range and exit code 2, the help, one version everywhere, the log's options, and a
// clean stop on SIGTERM.

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/version.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace app {
namespace {

using platform::test::ChildProcess;
using platform::test::readBytes;
using platform::test::TempFolder;
using platform::test::writeBytes;
using Outcome = platform::test::ProcessOutcome;

class CommandLineTest : public ::testing::Test {
 protected:
  // Starts the executable with `args`, its output going to files of the scratch folder.
  std::unique_ptr<ChildProcess> start(const std::vector<std::string>& args) {
    auto child = std::make_unique<ChildProcess>(PARADROP_EXECUTABLE, args, scratch_.path());
    EXPECT_TRUE(child->started());
    return child;
  }
  Outcome run(const std::vector<std::string>& args) { return start(args)->finish(); }

  std::string data() const { return dataFolder_.path().string(); }
  std::string logText() const { return readBytes(dataFolder_ / "paradrop.log"); }
  // With no newline, find gives npos and substr returns the whole text.
  static std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

  // Kept apart from the data folder so that the captured output and helper files don't show up
  // when a test lists what the program wrote there.
  TempFolder scratch_;
  TempFolder dataFolder_;
};

TEST_F(CommandLineTest, BadValuesAreRefusedWithTheirRangeAndExitTwo) {
  // An existing regular file, used below where a folder is required.
  writeBytes(scratch_ / "a-file", "not a folder");
  const std::string file = (scratch_ / "a-file").string();
  // Messages are matched as substrings, so a row may give just the part that matters, as with the
  // 23-digit number whose echo is left out.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--frames", "-1"}, "--frames: '-1' is not a whole number from 1 to 100000000"},
      {{"--frames", "0"}, "--frames: '0' is not a whole number from 1 to 100000000"},
      {{"--frames", "99999999999999999999999"}, "is not a whole number from 1 to 100000000"},
      {{"--frames", "1.5"}, "--frames: '1.5' is not a whole number"},
      {{"--seconds", "-5"}, "--seconds: '-5' is not a number above 0 and at most 1000000"},
      {{"--seconds", "nan"}, "--seconds: 'nan' is not a number above 0"},
      {{"--seconds", "inf"}, "--seconds: 'inf' is not a number above 0"},
      {{"--seconds", "0"}, "--seconds: '0' is not a number above 0"},
      {{"--fps", "0"}, "--fps: '0' is not a number from 1 to 1000"},
      {{"--fps", "1e308"}, "--fps: '1e308' is not a number from 1 to 1000"},
      {{"--fps", "1e-300"}, "--fps: '1e-300' is not a number from 1 to 1000"},
      {{"--fps", "sixty"}, "--fps: 'sixty' is not a number from 1 to 1000"},
      {{"--movers", "-3"}, "--movers: '-3' is not a whole number from 0 to 100000"},
      {{"--seed", "-1"}, "--seed: '-1' is not a whole number from 0 to 18446744073709551615"},
      {{"--log-level", "loud"}, "--log-level: 'loud' is not one of error, warn, info, debug"},
      {{"--frames", "2", "--seconds", "1"}, "--frames excludes --seconds"},
      {{"--bogus"}, "--bogus"},
      {{"--data-dir", file}, "--data-dir: '" + file + "' is not a folder"},
      {{"prefs", "list", "--data-dir", file}, "--data-dir: '" + file + "' is not a folder"},
      {{"save", "verify", "--data-dir", file}, "--data-dir: '" + file + "' is not a folder"},
      {{"--log-file", scratch_.path().string()}, "is a folder, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The case's arguments follow a valid base, so a row with its own --data-dir gives that option
    // twice, and the expected message names the later value.
    std::vector<std::string> args = {"--headless", "--data-dir", data()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome result = run(args);
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("paradrop: "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    // A 300-digit limit helps nobody.
    EXPECT_LT(result.err.size(), 300u) << result.err;
    // An empty data folder shows that the refusal came before a log or any other file was created
    // there.
    EXPECT_EQ(dataFolder_.names(), std::vector<std::string>{}) << "nothing ran";
  }
}

TEST_F(CommandLineTest, HelpEndsWithTheDataFolderTheExitCodesAndAnExample) {
  const Outcome result = run({"--help"});
  EXPECT_EQ(result.code, 0);
  for (const char* part : {"--log-level", "--quiet", "--log-file",
                           "Data folder: ", "Exit codes:", "  2    a bad command line",
                           "  3    the save file", "Example:\n  paradrop --headless"}) {
    EXPECT_NE(result.out.find(part), std::string::npos) << part << "\n" << result.out;
  }
}

TEST_F(CommandLineTest, OneVersionForVersionAndTheFirstLogLine) {
  const Outcome version = run({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, versionText() + "\n");
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(version.out.rfind(std::string("paradrop ") + PARADROP_PROJECT_VERSION, 0), 0u);

  // The seed is fixed so the log line can be compared exactly; the scene and 60 fps are not passed
  // and so show the defaults.
  const Outcome game = run({"--headless", "--frames", "2", "--seed", "7", "--data-dir", data()});
  EXPECT_EQ(game.code, 0) << game.err;
  const std::string line = firstLine(logText());
  EXPECT_NE(line.find("[info] " + versionText() +
                      ": seed 7, scene SplashScreen, 60 fps, 2 frames, log "
                      "level info; options: --headless --frames 2 "
                      "--seed 7 --data-dir " +
                      data()),
            std::string::npos)
      << line;
  struct stat info {};
  ASSERT_EQ(::stat((dataFolder_ / "paradrop.log").c_str(), &info), 0);
  // The mask drops the file type bits, leaving the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(CommandLineTest, TheLogLevelDecidesWhatIsWrittenAndQuietKeepsStderrForErrors) {
  // The demo's heartbeat comes every 30 s and is a debug line.
  const std::vector<std::string> run31 = {"--headless", "--seconds",  "31",  "--scene",
                                          "demo",       "--data-dir", data()};
  // Removes the previous log first, so that text found afterwards comes from this run alone.
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = run31;
    args.insert(args.end(), extra.begin(), extra.end());
    std::filesystem::remove(dataFolder_ / "paradrop.log");
    return run(args);
  };
  Outcome result = with({});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(logText().find("Demo: heartbeat"), std::string::npos);
  EXPECT_NE(logText().find("[info] Scene loaded: demo"), std::string::npos) << logText();
  EXPECT_NE(result.err.find("[info] Scene loaded: demo"), std::string::npos);

  result = with({"--log-level", "debug"});
  EXPECT_NE(logText().find("[debug] Demo: heartbeat 1 at 30"), std::string::npos) << logText();
  EXPECT_NE(result.err.find("[debug] Demo: heartbeat 1"), std::string::npos);

  result = with({"--log-level", "error"});
  EXPECT_EQ(logText().find("[info]"), std::string::npos) << logText();

  result = with({"--quiet"});
  EXPECT_EQ(result.code, 0);
  // Quiet silences info lines on stderr only; the log file and the summary on stdout keep theirs.
  EXPECT_EQ(result.err.find("[info]"), std::string::npos) << result.err;
  EXPECT_NE(logText().find("[info] Scene loaded: demo"), std::string::npos) << logText();
  // 31 simulated seconds at the default 60 fps make 31 × 60 = 1860 frames.
  EXPECT_NE(result.out.find("paradrop: ran 1860 frames"), std::string::npos) << result.out;
}

TEST_F(CommandLineTest, ALogFileOfItsOwnTakesThePlaceOfTheDataFoldersLog) {
  // The test does not create the "logs" folder, so the program has to make it.
  const std::filesystem::path file = scratch_ / "logs" / "run.log";
  const Outcome result =
      run({"--headless", "--frames", "1", "--data-dir", data(), "--log-file", file.string()});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_NE(firstLine(readBytes(file)).find(versionText()), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dataFolder_ / "paradrop.log"));
}

TEST_F(CommandLineTest, SigtermEndsTheRunAfterAFrameAndExits143) {
  const auto child = start({"--headless", "--seconds", "100000", "--data-dir", data()});
  // Wait for the run to be under way (its first scene is in the log); the guard only keeps a
  // broken build from hanging the suite.
  for (int i = 0; i < 1000; ++i) {
    std::error_code ignored;
    if (std::filesystem::exists(dataFolder_ / "paradrop.log", ignored) &&
        logText().find("Scene loaded: SplashScreen") != std::string::npos)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  child->signal(SIGTERM);
  const Outcome result = child->finish();
  EXPECT_EQ(result.code, 143);
  EXPECT_NE(logText().find("[info] Stopping on SIGTERM: writing what was held back"),
            std::string::npos)
      << logText();
  EXPECT_NE(result.out.find("paradrop: ran "), std::string::npos) << result.out;
}

// A picture needs a window; without a display there is none to draw it in, and the run says so
// instead of running headless and writing nothing.
TEST_F(CommandLineTest, AScreenshotWithoutADisplayFailsWithTheReason) {
  struct Saved {
    std::string name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    ::unsetenv(name);
  }
  const auto png = scratch_.path() / "shot.png";
  const Outcome result = run({"--screenshot", png.string(), "--data-dir", data()});
  for (const Saved& s : saved) {
    if (s.value)
      ::setenv(s.name.c_str(), s.value->c_str(), 1);
  }
  EXPECT_EQ(result.code, 2) << result.err;
  EXPECT_NE(result.err.find("paradrop: --screenshot needs a window"), std::string::npos)
      << result.err;
  EXPECT_FALSE(std::filesystem::exists(png));
}

// Short of memory, wherever it runs out (our code, the JSON or SQLite libraries, Bullet's set-up,
// the navigation bake), the run ends with one clear line and exit 1, or plays on without what
// could not be made; it never dies of an uncaught failure. AddressSanitizer needs far more
// address space than any limit here, so its build cannot be run this way.
TEST_F(CommandLineTest, UnderAMemoryLimitTheRunEndsWithAReasonNeverACrash) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space limit cannot be set under AddressSanitizer";
#else
  int outOfMemory = 0;
  for (int megabytes = 30; megabytes <= 64; megabytes += 2) {
    const std::string folder = (dataFolder_ / std::to_string(megabytes)).string();
    const std::string command =
        "ulimit -v " + std::to_string(megabytes * 1024) + "; exec '" + PARADROP_EXECUTABLE +
        "' --headless --autopilot --missions 1 --quiet --data-dir '" + folder + "'";
    ChildProcess child("/bin/sh", {"-c", command}, scratch_.path());
    const Outcome result = child.finish();
    // 127: the loader could not even map the libraries, before any code of ours ran. Just above
    // that, the C++ runtime may find no room for an exception while the libraries' own statics
    // are being made, before main: it can only give up, and says nothing else.
    const bool runtimeGaveUp =
        result.code != 0 && result.err == "terminate called without an active exception\n";
    EXPECT_TRUE(result.code == 0 || result.code == 1 || result.code == 127 || runtimeGaveUp)
        << megabytes << " MB: " << result.code << "\n"
        << result.err;
    if (result.code == 1) {
      EXPECT_NE(result.err.find("paradrop: out of memory"), std::string::npos)
          << megabytes << " MB: " << result.err;
      ++outOfMemory;
    }
  }
  EXPECT_GT(outOfMemory, 0) << "no limit ran the game out of memory: move the range";
#endif
}

// A data folder under a file can never be made: a run there would save nothing, so neither a run
// nor a driver's session starts, and nothing is made.
TEST_F(CommandLineTest, ADataFolderThatCannotBeMadeStopsTheRunBeforeItStarts) {
  const auto file = scratch_.path() / "a-file";
  writeBytes(file, "not a folder");
  const std::string under = (file / "paradrop").string();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--headless", "--seconds", "1", "--data-dir", under},
        std::vector<std::string>{"drive", "--data-dir", under}}) {
    const Outcome result = run(args);
    EXPECT_EQ(result.code, 2) << args[0] << ": " << result.err;
    EXPECT_NE(result.err.find("The data folder " + under + " cannot be used"), std::string::npos)
        << result.err;
    EXPECT_EQ(readBytes(file), "not a folder");
  }
}

// One run a data folder: a second run, or a driver's session, on a folder in use says so and
// stops before it reads anything, and the first run's progress is its own.
TEST_F(CommandLineTest, ASecondRunOnAFolderInUseStopsBeforeItReadsAnything) {
  const auto first = start({"--headless", "--seconds", "100000", "--data-dir", data()});
  ASSERT_TRUE(ChildProcess::waitFor([&] {
    std::error_code ignored;
    return std::filesystem::exists(dataFolder_ / "paradrop.log", ignored) &&
           logText().find("Scene loaded: SplashScreen") != std::string::npos;
  }));
  const std::string logBefore = logText();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--headless", "--seconds", "1", "--data-dir", data()},
        std::vector<std::string>{"drive", "--data-dir", data()}}) {
    ChildProcess second(PARADROP_EXECUTABLE, args, scratch_.path(), "second");
    const Outcome refused = second.finish();
    EXPECT_EQ(refused.code, 2) << args[0] << ": " << refused.err;
    EXPECT_NE(refused.err.find("is using the data folder " + data()), std::string::npos)
        << refused.err;
  }
  // Refused before the log was opened: nothing of theirs is in the first run's file.
  for (const char* second : {"options: --headless --seconds 1 ", "options: drive "})
    EXPECT_EQ(logText().find(second, logBefore.size()), std::string::npos) << logText();
  first->signal(SIGTERM);
  EXPECT_EQ(first->finish().code, 143);
  // Free again once the first run has gone.
  EXPECT_EQ(run({"--headless", "--seconds", "1", "--data-dir", data()}).code, 0);
}

// A pipe where the run writes a file would hold it in open() for ever: every output path is
// refused at once with the reason, and a pipe where the game keeps its own files is moved aside.
TEST_F(CommandLineTest, APipeInAnyPathIsAClearErrorNotAHang) {
  const auto pipe = scratch_.path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {{"--headless", "--log-file", pipe.string()}, "--log-file: '" + pipe.string() + "'"},
      {{"--headless", "--record", pipe.string()}, "--record: '" + pipe.string() + "'"},
      {{"--screenshot", pipe.string()}, "--screenshot: '" + pipe.string() + "'"},
      {{"drive", "--record", pipe.string()}, "--record: '" + pipe.string() + "'"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", data()});
    const Outcome result = run(args);
    EXPECT_EQ(result.code, 2) << c.args[1] << ": " << result.err;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("pipe"), std::string::npos) << result.err;
  }
  for (const char* own : {"prefs.sqlite3", "SavedData.json"}) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / own).c_str(), 0600), 0);
    const Outcome result = run({"--headless", "--seconds", "1", "--data-dir", folder.path()});
    EXPECT_EQ(result.code, 0) << own << ": " << result.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / own) ||
                !std::filesystem::exists(folder / own))
        << own << " is still a pipe";
  }
}

}  // namespace
}  // namespace app
