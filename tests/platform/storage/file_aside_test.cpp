/*
 * Checks putting a file aside under a new name: how the name is built from a label and a time, how
 * a copy leaves the original alone, and how a move takes companion files along. The fixture hands
 * each test a temporary folder and a Log that captures its lines. The tests then compare what is
 * left in the folder with what was logged, so a success must be silent and a failure must leave
 * one line.
 */
#include "platform/storage/file_aside.hpp"

#include <array>
#include <chrono>
#include <ctime>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/log.hpp"
#include "tests/support/temp_folder.hpp"

namespace platform {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

class FileAsideTest : public ::testing::Test {
 protected:
  FileAsideTest() {
    log_.setEchoToStderr(false);
    log_.setCapture(true);
  }
  Log log_;
  TempFolder folder_;
};

std::chrono::system_clock::time_point localTime(int year, int month, int day, int hour, int minute,
                                                int second) {
  // std::tm counts years from 1900 and months from 0, so 2026 becomes 126 and December becomes 11.
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  // With -1, mktime works out whether daylight saving applies; a fixed 0 would shift summer times
  // by an hour in zones that have it.
  parts.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

TEST_F(FileAsideTest, NameCarriesTheLocalTimeAndNeverReusesAKeptName) {
  const auto file = folder_ / "prefs.sqlite3";
  const auto when = localTime(2026, 12, 23, 6, 15, 0);
  const std::string base = file.string() + ".damaged-20261223-061500";
  // Each pass writes a file under the name it was given, so the next call with the same time finds
  // that name taken and must go on to -2, then -3.
  for (const std::string& want : {base, base + "-2", base + "-3"}) {
    const auto name = asidePath(file, kDamagedLabel, when);
    EXPECT_EQ(name.string(), want);
    writeBytes(name, "kept");
  }
  // Single-digit months, days and hours are padded so names sort by time.
  EXPECT_EQ(asidePath(file, "old", localTime(2027, 1, 2, 3, 4, 5)).string(),
            file.string() + ".old-20270102-030405");
}

TEST_F(FileAsideTest, CopyKeepsTheOriginalAndAnExactCopy) {
  const auto file = folder_ / "SavedData.json";
  writeBytes(file, "{\"Coins\": 1");
  const auto kept = copyFileAside(file, kDamagedLabel, log_);
  ASSERT_TRUE(kept.has_value());
  // No time is passed in, so only the shape of the stamp can be checked.
  EXPECT_TRUE(std::regex_match(kept->filename().string(),
                               std::regex(R"(SavedData\.json\.damaged-\d{8}-\d{6})")))
      << *kept;
  EXPECT_EQ(readBytes(*kept), "{\"Coins\": 1");
  EXPECT_EQ(readBytes(file), "{\"Coins\": 1");
  EXPECT_EQ(log_.lines().size(), 0u);
}

TEST_F(FileAsideTest, CopyOfAMissingFileFailsWithALine) {
  const auto file = folder_ / "SavedData.json";
  EXPECT_FALSE(copyFileAside(file, kDamagedLabel, log_).has_value());
  EXPECT_EQ(folder_.names(), std::vector<std::string>{});
  EXPECT_EQ(log_.count("Could not keep a copy of " + file.string() + " (it is missing)"), 1u);
}

TEST_F(FileAsideTest, MoveTakesTheCompanionsThatExistAlong) {
  const auto file = folder_ / "prefs.sqlite3";
  writeBytes(file, "main");
  writeBytes(folder_ / "prefs.sqlite3-wal", "log");
  // Only the -wal file exists here; the absent -shm must be passed over without a log line.
  constexpr std::array<std::string_view, 2> kSuffixes = {"-wal", "-shm"};

  const auto kept = moveFileAside(file, kDamagedLabel, kSuffixes, log_);

  ASSERT_TRUE(kept.has_value());
  const std::string name = kept->filename().string();
  EXPECT_EQ(folder_.names(), (std::vector<std::string>{name, name + "-wal"}));
  EXPECT_EQ(readBytes(*kept), "main");
  EXPECT_EQ(readBytes(kept->string() + "-wal"), "log");
  EXPECT_EQ(log_.lines().size(), 0u);
}

TEST_F(FileAsideTest, MoveOfAMissingFileFailsWithALine) {
  const auto file = folder_ / "prefs.sqlite3";
  EXPECT_FALSE(moveFileAside(file, kDamagedLabel, {}, log_).has_value());
  ASSERT_EQ(log_.lines().size(), 1u);
  // rfind with position 0 is a starts-with test; the rest of the line holds a name that depends on
  // the clock.
  EXPECT_EQ(log_.lines()[0].text.rfind("Could not move " + file.string() + " aside to ", 0), 0u)
      << log_.lines()[0].text;
}

}  // namespace
}  // namespace platform
