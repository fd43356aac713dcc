// The level layout, the player's start point and the level unlock: what a started and a won
// mission write to the save record and the save file, per mode.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "core/game_modes.hpp"
#include "core/save_file.hpp"
#include "mission/game_manager.hpp"
#include "mission/level_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

// Plays missions through the fixture's scene and checks what they leave behind in the level
// layouts, the player's position, the save record and the save file. The win test needs the record
// and the file to agree, so counts() reads the record in memory while fileRecord() reads the file
// back from disk. Each test starts a mission by mode and level; the open-level counts are written
// before the start and compared after the win.
class LevelUnlockTest : public MissionTest {
 protected:
  // The five open-level counts, by mode.
  std::array<int, kModes> counts() {
    // Modes count from 1 and the array from 0, so mode 2 lands in out[1].
    std::array<int, kModes> out{};
    for (int m = 1; m <= kModes; ++m)
      out[static_cast<std::size_t>(m - 1)] = *unlockedLevels(record(), m);
    return out;
  }
  Nyx_SaveData fileRecord() {
    // A state other than Valid fails the test without stopping it, and the record is still
    // returned for comparison.
    const SaveFileCheck check = checkSaveFile(saveFile(), Nyx_SaveData());
    EXPECT_EQ(check.state, SaveFileState::Valid);
    return check.record;
  }
};

TEST_F(LevelUnlockTest, WinningTheHighestOpenLevelOpensTheNextOneOfItsModeOnly) {
  struct Case {
    int mode;
    int level;
    int openBefore;
    int openAfter;
  };
  const Case cases[] = {
      {2, 3, 3, 4},     // the highest open level
      {2, 2, 3, 3},     // a lower one changes nothing
      {2, 13, 13, 14},  // not capped at the playable levels
      {1, 1, 1, 2},    {3, 5, 5, 6}, {4, 5, 5, 6},
      {5, 5, 5, 6},    {0, 1, 1, 1},  // no mode chosen: nothing opens
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", level " + std::to_string(c.level) +
                 " with " + std::to_string(c.openBefore) + " open");
    restart();
    // All modes get the same count, so a level opened in the wrong mode shows up as a difference.
    for (int m = 1; m <= kModes; ++m)
      *unlockedLevels(record(), m) = c.openBefore;
    // With the old file gone, the file found after the start must come from the start; remove()
    // accepts a missing file.
    std::filesystem::remove(saveFile());
    startMission(c.mode, c.level);
    EXPECT_TRUE(std::filesystem::exists(saveFile())) << "the start writes the save file";
    // Removed again, so that the file found below can only come from the win.
    std::filesystem::remove(saveFile());

    scene().manager->LevelComplete();
    std::array<int, kModes> expected;
    expected.fill(c.openBefore);
    // Mode 0 has no slot: its index of -1 would become a huge size_t. For mode 2, level 3 the
    // expectation is {3, 4, 3, 3, 3}.
    if (c.mode >= 1)
      expected[static_cast<std::size_t>(c.mode - 1)] = c.openAfter;
    EXPECT_EQ(counts(), expected);
    ASSERT_TRUE(std::filesystem::exists(saveFile())) << "the win writes the save file";
    EXPECT_EQ(withoutHash(fileRecord()), withoutHash(record()));
  }
}

TEST_F(LevelUnlockTest, TheStartShowsTheLevelsLayoutAndPlacesThePlayerAtOneOfFourPoints) {
  prepare();
  for (int mode : {1, 2, 5}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    std::set<int> used;
    // If the four points are equally likely, 40 runs miss one of them in about 4 of 100,000 cases
    // (4 * 0.75^40).
    for (int run = 0; run < 40; ++run) {
      startMission(mode, 4);
      const LevelManager& levels = *scene().levelManager;
      // The range checks are fatal because NumStore is used as an index right after them.
      ASSERT_GE(levels.NumStore, 0);
      ASSERT_LT(levels.NumStore, kStartPoints);
      used.insert(levels.NumStore);
      const auto& point = *scene().startPoints[static_cast<std::size_t>(mode - 1)]
                                              [static_cast<std::size_t>(levels.NumStore)];
      EXPECT_TRUE(near(scene().player->position(), point.position()));
      EXPECT_TRUE(sameRotation(scene().player->rotation(), point.rotation()));
      // Only this level's layout of this mode is shown (every mode shows its own layouts).
      for (int m = 1; m <= kModes; ++m) {
        for (int l = 1; l <= kStandardLevels; ++l) {
          const auto& layout = *levels.levelsClass[static_cast<std::size_t>(m - 1)]
                                    .ModeLevels[static_cast<std::size_t>(l - 1)];
          EXPECT_EQ(layout.activeSelf(), m == mode && l == 4) << layout.name();
        }
      }
    }
    EXPECT_EQ(used, (std::set<int>{0, 1, 2, 3}));
  }
}

TEST_F(LevelUnlockTest, WithNoModeChosenThePlayerStaysAndNoLayoutShows) {
  startMission(0, 2);
  EXPECT_TRUE(near(scene().player->position(), platform::kVecZero));
  for (const Levels& mode : scene().levelManager->levelsClass) {
    for (const auto& layout : mode.ModeLevels)
      EXPECT_FALSE(layout->activeSelf());
  }
  EXPECT_TRUE(std::filesystem::exists(saveFile()));
}

TEST_F(LevelUnlockTest, MissingLayoutsAndStartPointsAreReportedAndLeaveThePlayerWhereItIs) {
  GameplaySetup setup;
  setup.adjust = [](GameplayScene& s) {
    // Index 1 is mode 2. Two layouts remain, for levels 1 and 2, so level 4 (index 3) finds none.
    s.levelManager->levelsClass[1].ModeLevels.resize(2);
    s.levelManager->levelsClass[1].SpawnPoint.clear();
  };
  prepare(setup);
  startMission(2, 4);
  EXPECT_EQ(countLines("LevelManager.levelsClass[1].ModeLevels has no layout for level 4"), 1u);
  // The index is drawn even without points, so the expected line takes it from NumStore.
  EXPECT_EQ(countLines("LevelManager.levelsClass[1].SpawnPoint has no start point " +
                       std::to_string(scene().levelManager->NumStore) +
                       "; the player starts where the scene put it"),
            1u);
  EXPECT_TRUE(near(scene().player->position(), platform::kVecZero));
  EXPECT_TRUE(std::filesystem::exists(saveFile())) << "the save file is still written";
}

}  // namespace
}  // namespace game::test
