// The diagnostic log: exact lines kept for tests, and the log file in the data folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/file_kind.hpp"
#include "tests/platform/engine/engine_fixture.hpp"
#include "tests/support/hang_guard.hpp"

namespace platform::test {
namespace {

using LogTest = EngineTest;

// Reads the file byte for byte, spaces and line ends included. A file that cannot be opened gives
// an empty string, so a search in it finds nothing and the test fails there.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(LogTest, KeepsInfoAndErrorLinesExactly) {
  log().info("Mission 3 saved");
  log().error("Save file could not be read");
  log().info("Mission 3 saved");
  EXPECT_EQ(log().lines(), (std::vector<LogLine>{{LogLevel::Info, "Mission 3 saved"},
                                                 {LogLevel::Error, "Save file could not be read"},
                                                 {LogLevel::Info, "Mission 3 saved"}}));
  EXPECT_EQ(log().count("Mission 3 saved"), 2u);
  EXPECT_EQ(log().countErrors(), 1u);
  // A line matches by its whole text: two lines begin with these words, yet neither counts.
  EXPECT_FALSE(log().contains("Mission 3"));
}

TEST_F(LogTest, FileInTheDataFolderGetsTheLinesOfEveryRun) {
  const auto file = dataDir() / "paradrop.log";
  log().info("first run");
  log().error("first run failed");
  // Read while the engine is still running and without a flush, so the error line cannot have
  // waited for the log to close.
  EXPECT_NE(readFile(file).find("[error] first run failed"), std::string::npos)
      << "errors reach the file at once";
  // The old engine is gone before the new one opens the same data folder, so the second run finds
  // the first run's file already there.
  restartEngine(1.0 / 60.0);
  log().info("second run");
  // Destroying the engine closes its log, which brings the info line to disk before the file is
  // read. The fixture's own reset later finds a null pointer and does nothing.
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
  // Each line is 200 characters and a line end, so 30000 of them come to at least 6,030,000 bytes.
  // That is more than the current file and three older ones may hold together, so the oldest text
  // has to be dropped.
  for (int i = 0; i < 30000; ++i)  // about 6 MB
    log.info(line);
  // Names and sizes are read from disk while the log is still open, so buffered lines must be
  // written out first.
  log.flush();
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"paradrop.1.log", "paradrop.2.log",
                                                      "paradrop.3.log", "paradrop.log"}));
  for (const std::string& name : folder.names()) {
    SCOPED_TRACE(name);
    EXPECT_LE(std::filesystem::file_size(folder / name), Log::kMaxFileBytes);
    // The permissions must be equal, not just include these two, so a single bit for group or
    // others fails. Rotated files are held to the same rule as the current one.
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
  // The level holds lines back from the file alone: two of the four reach it, and memory keeps all
  // four.
  EXPECT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(logLevelNamed("warn"), LogLevel::Warn);
  EXPECT_EQ(logLevelNamed("loud"), std::nullopt);
}

TEST(LogFileTest, AFileThatCannotBeOpenedIsOneLineWithTheReason) {
  TempFolder folder;
  Log log;
  log.setEchoToStderr(false);
  // Capture is turned on before the open, as the failure line is written during that call.
  log.setCapture(true);
  // The parent folder does not exist, and opening the log does not create it.
  EXPECT_FALSE(log.openFile(folder / "missing" / "paradrop.log"));
  EXPECT_EQ(log.lines(),
            (std::vector<LogLine>{
                {LogLevel::Error, "Log file " + (folder / "missing" / "paradrop.log").string() +
                                      " could not be opened (No such file or "
                                      "directory)"}}));
}

TEST(LogFileTest, ALogFileThatIsNoRegularFileIsRefusedWithoutWaiting) {
  TempFolder folder;
  // Nothing reads this pipe, so a plain open for writing would block until a reader came.
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((folder / "read-pipe").c_str(), 0600), 0);
  // Something reads this one, so an open would go through, and writes would block once it stops.
  const int reader = ::open((folder / "read-pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  std::filesystem::create_directory(folder / "folder");
  // The link points at itself, so following it never arrives at a file.
  std::filesystem::create_symlink("loop", folder / "loop");
  const struct {
    std::filesystem::path file;
    const char* reason;
  } cases[] = {
      {folder / "pipe", "it is a pipe, not a regular file"},
      {folder / "read-pipe", "it is a pipe, not a regular file"},
      {folder / "folder", "it is a folder"},
      {folder / "loop", "it is a loop of links"},
      // Rotation would rename it: never a device.
      {"/dev/null", "it is a device, not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // A new log for each case starts with no lines, so the exact comparison sees just this
    // refusal.
    Log log;
    log.setEchoToStderr(false);
    log.setCapture(true);
    {
      const HangGuard guard("opening the log file " + c.file.string());
      EXPECT_FALSE(log.openFile(c.file));
    }
    EXPECT_EQ(
        log.lines(),
        (std::vector<LogLine>{{LogLevel::Error, "Log file " + c.file.string() +
                                                    " could not be opened (" + c.reason + ")"}}));
    log.info("still kept in memory");
    // The refusal and the line after it: a log without a file goes on capturing.
    EXPECT_EQ(log.lines().size(), 2u);
  }
  ::close(reader);
}

TEST(FileKindTest, OutputPathsTakeOnlyANewOrARegularFile) {
  TempFolder folder;
  { std::ofstream(folder / "plain") << "x"; }
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "folder");
  // Links are judged by what they lead to: this one is accepted and the one to the pipe is
  // refused. The targets are relative to the folder that holds the links.
  std::filesystem::create_symlink("plain", folder / "link-to-plain");
  std::filesystem::create_symlink("pipe", folder / "link-to-pipe");
  // The target is missing, so this counts as a new file, which writing through the link would
  // create.
  std::filesystem::create_symlink("nowhere", folder / "dangling");
  const struct {
    std::filesystem::path path;
    // No value means the path can be written to. Otherwise it is the reason, either in our own
    // words for the wrong kind of file or in the system's, as when a regular file stands where a
    // folder is needed.
    std::optional<std::string> problem;
  } cases[] = {
      {folder / "new.png", std::nullopt},
      {folder / "plain", std::nullopt},
      {folder / "link-to-plain", std::nullopt},
      {folder / "dangling", std::nullopt},
      {folder / "pipe", "it is a pipe, not a regular file"},
      {folder / "link-to-pipe", "it is a pipe, not a regular file"},
      {folder / "folder", "it is a folder"},
      {folder / "plain" / "shot.png", "Not a directory"},
      {"/dev/null", "it is a device, not a regular file"},
      {"/proc/self/status", "it is a file the kernel makes up, not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(outputFileProblem(c.path), c.problem);
  }
}

}  // namespace
}  // namespace platform::test
