// The diagnostic log: exact lines kept for tests, and the log file in the data folder.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

using LogTest = EngineTest;

// Checks the log from two sides: the lines captured in memory and the text that reaches
// paradrop.log. The LogTest cases use the log of the fixture's engine, while the LogFileTest cases
// build a bare Log in a folder of their own and turn off its echo to stderr. The file is read back
// whole and searched as one string. An info or warning line is looked for only after a flush or
// after the engine has ended, while an error line is also looked for with the engine still
// running.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(LogTest, KeepsInfoAndErrorLinesExactly) {
  log().info("Mission 3 saved");
  log().error("Save file could not be read");
  log().info("Mission 3 saved");
  // Lines keep the order of the calls, and the repeated message is stored twice rather than
  // merged.
  EXPECT_EQ(log().lines(), (std::vector<LogLine>{{LogLevel::Info, "Mission 3 saved"},
                                                 {LogLevel::Error, "Save file could not be read"},
                                                 {LogLevel::Info, "Mission 3 saved"}}));
  EXPECT_EQ(log().count("Mission 3 saved"), 2u);
  EXPECT_EQ(log().countErrors(), 1u);
  // The whole message has to match: "Mission 3" begins two captured lines and still counts as
  // absent.
  EXPECT_FALSE(log().contains("Mission 3"));
}

TEST_F(LogTest, FileInTheDataFolderGetsTheLinesOfEveryRun) {
  const auto file = dataDir() / "paradrop.log";
  log().info("first run");
  log().error("first run failed");
  // Read while the engine is alive and with no flush, so a buffered error line would be missed
  // here.
  EXPECT_NE(readFile(file).find("[error] first run failed"), std::string::npos)
      << "errors reach the file at once";
  restartEngine(1.0 / 60.0);
  log().info("second run");
  // Ending the engine first gets the info line into the file, since only errors are expected there
  // at once.
  engine_.reset();

  const std::string text = readFile(file);
  const auto first = text.find("[info] first run\n");
  const auto second = text.find("[info] second run\n");
  EXPECT_NE(first, std::string::npos) << text;
  EXPECT_NE(second, std::string::npos) << text;
  EXPECT_LT(first, second) << "a new run adds to the file";
}

TEST(LogFileTest, TheFileIsPrivateAndRotatesAtOneMegabyteKeepingThree) {
  TempFolder folder;
  const auto file = folder / "paradrop.log";
  // A file an older build made readable by everyone is narrowed too.
  { std::ofstream(file) << "old line\n"; }
  std::filesystem::permissions(
      file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  Log log;
  log.setEchoToStderr(false);
  ASSERT_TRUE(log.openFile(file));
  const std::string line(200, 'x');
  // The messages alone are 30000 x 200 = 6,000,000 bytes, more than four files of one megabyte can
  // hold, so the oldest text has to be dropped.
  for (int i = 0; i < 30000; ++i)  // about 6 MB
    log.info(line);
  log.flush();
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"paradrop.1.log", "paradrop.2.log",
                                                      "paradrop.3.log", "paradrop.log"}));
  for (const std::string& name : folder.names()) {
    SCOPED_TRACE(name);
    // The limit is inclusive and holds for the rotated files as well as the one being written.
    EXPECT_LE(std::filesystem::file_size(folder / name), Log::kMaxFileBytes);
    EXPECT_EQ(std::filesystem::status(folder / name).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
}

TEST(LogFileTest, LevelsBelowTheRunsLevelAreNotWrittenButAreCaptured) {
  TempFolder folder;
  Log log;
  log.setEchoToStderr(false);
  log.setCapture(true);
  ASSERT_TRUE(log.openFile(folder / "paradrop.log"));
  // The level filters what goes to the file but not what is captured, so the debug and info lines
  // below are missing from the text yet still counted among the four lines.
  log.setLevel(LogLevel::Warn);
  log.debug("a heartbeat");
  log.info("a scene loaded");
  log.warn("a slow frame");
  log.error("a broken save");
  log.flush();
  const std::string text = readFile(folder / "paradrop.log");
  EXPECT_EQ(text.find("a heartbeat"), std::string::npos);
  EXPECT_EQ(text.find("a scene loaded"), std::string::npos);
  EXPECT_NE(text.find("[warning] a slow frame"), std::string::npos) << text;
  EXPECT_NE(text.find("[error] a broken save"), std::string::npos) << text;
  EXPECT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(logLevelNamed("warn"), LogLevel::Warn);
  // An unknown name gives no level at all instead of falling back to a default one.
  EXPECT_EQ(logLevelNamed("loud"), std::nullopt);
}

TEST(LogFileTest, AFileThatCannotBeOpenedIsOneLineWithTheReason) {
  TempFolder folder;
  Log log;
  log.setEchoToStderr(false);
  log.setCapture(true);
  // The folder "missing" is never created, and openFile does not create it. The failure is
  // reported twice over: by the false result and by an error line in the log's own capture.
  EXPECT_FALSE(log.openFile(folder / "missing" / "paradrop.log"));
  EXPECT_EQ(log.lines(),
            (std::vector<LogLine>{
                {LogLevel::Error, "Log file " + (folder / "missing" / "paradrop.log").string() +
                                      " could not be opened (No such file or "
                                      "directory)"}}));
}

}  // namespace
}  // namespace platform::test
