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
  EXPECT_FALSE(log().contains("Mission 3"));
}

TEST_F(LogTest, FileInTheDataFolderGetsTheLinesOfEveryRun) {
  const auto file = dataDir() / "paradrop.log";
  log().info("first run");
  log().error("first run failed");
  EXPECT_NE(readFile(file).find("[error] first run failed"), std::string::npos)
      << "errors reach the file at once";
  restartEngine(1.0 / 60.0);
  log().info("second run");
  engine_.reset();

  const std::string text = readFile(file);
  const auto first = text.find("[info] first run\n");
  const auto second = text.find("[info] second run\n");
  EXPECT_NE(first, std::string::npos) << text;
  EXPECT_NE(second, std::string::npos) << text;
  EXPECT_LT(first, second) << "a new run adds to the file";
}

}  // namespace
}  // namespace platform::test
