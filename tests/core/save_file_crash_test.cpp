// A writer of the save file killed at many points leaves either the old file or the new one:
// never a torn file, never a reset, never less than what it had confirmed.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/nyx_load_saved.hpp"
#include "core/nyx_save_data.hpp"
#include "tests/core/core_fixture.hpp"
#include "tests/support/kill_writer.hpp"

namespace game::test {
namespace {

class SaveFileCrashTest : public CoreTest {};

TEST_F(SaveFileCrashTest, AKilledWriterLeavesAValidSaveWithEveryConfirmedRound) {
  for (const int killAfter : {1, 3, 6, 10, 15, 21, 28, 36}) {
    SCOPED_TRACE(killAfter);
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
      std::filesystem::remove_all(entry.path());
    const auto reported =
        platform::test::runWriterAndKill(platform::test::besideTheTest("save_writer_helper"),
                                         {dataFolder().string(), "100000"}, "saved", killAfter);
    ASSERT_TRUE(reported.has_value());

    restart();
    Nyx_SaveData::Instance() = Nyx_SaveData();
    Nyx_LoadSaved::LoadProgress();
    EXPECT_EQ(log().countErrors(), 0u) << logText();
    EXPECT_FALSE(log().contains(kSaveModifiedLine));
    // The writer may have saved one more round than it managed to report.
    EXPECT_GE(Nyx_SaveData::Instance()->coins, *reported);
    EXPECT_LE(Nyx_SaveData::Instance()->coins, *reported + 1);
    // A cut that left a temporary file behind is cleaned up by this start.
    EXPECT_EQ(filesInDataFolder(), std::vector<std::string>{"SavedData.json"});
  }
}

}  // namespace
}  // namespace game::test
