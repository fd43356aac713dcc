/*
 * Checks two values that are easy to mix up, the mode number kept in the preference store and the
 * mode index held in memory, then the per-mode keys and the tables that turn a mode into its
 * screen and save field. Restarting replaces the engine over the same data folder, so what
 * survives was stored and what falls back to zero was run state. The table test needs no engine,
 * as it works on plain numbers and a local record.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/game_modes.hpp"
#include "core/nyx_save_data.hpp"
#include "core/preference_access.hpp"
#include "core/scenes.hpp"
#include "platform/storage/preference_store.hpp"
#include "tests/core/core_fixture.hpp"

namespace game::test {
namespace {

using GameModesTest = CoreTest;

TEST_F(GameModesTest, TheModeNumberIsZeroUntilChosenAndSurvivesARestart) {
  EXPECT_EQ(modeNumber(), 0);
  setModeNumber(4);
  EXPECT_EQ(preferenceStore().getInt("ModeSimple"), 4);
  restart();
  EXPECT_EQ(modeNumber(), 4);
}

TEST_F(GameModesTest, TheModeIndexIsRunStateThatStartsAtZeroAndIsNeverSaved) {
  EXPECT_EQ(modeIndex(), 0);
  modeIndex() = 3;
  EXPECT_EQ(modeIndex(), 3) << "kept for the run";
  EXPECT_EQ(modeNumber(), 0) << "the stored mode number is a different value";
  restart();
  EXPECT_EQ(modeIndex(), 0) << "a new run starts from 0";
}

TEST_F(GameModesTest, ModeKeysAreModeAndADigit) {
  for (int digit = kFirstModeKeyDigit; digit <= kLastModeKeyDigit; ++digit) {
    SCOPED_TRACE(digit);
    const std::string key = "Mode" + std::to_string(digit);
    EXPECT_EQ(modeKey(digit), key);
    EXPECT_EQ(modeKeyValue(digit), 0);
    // Adding the digit gives each key its own value, so a lookup that lands on a neighbouring key
    // fails.
    preferenceStore().setInt(key, 10 + digit);
    EXPECT_EQ(modeKeyValue(digit), 10 + digit);
  }
  EXPECT_EQ(log().countErrors(), 0u);
}

TEST_F(GameModesTest, ADigitWithoutAModeKeyReadsAsZeroWithAnErrorLine) {
  // Both keys really hold 7, so the zeros below come from refusing the digit and not from a
  // missing value.
  preferenceStore().setInt("Mode0", 7);
  preferenceStore().setInt("Mode5", 7);
  EXPECT_EQ(modeKeyValue(0), 0);
  EXPECT_EQ(modeKeyValue(5), 0);
  EXPECT_EQ(log().count("There is no mode key Mode0; reading it as 0"), 1u);
  EXPECT_EQ(log().count("There is no mode key Mode5; reading it as 0"), 1u);
}

TEST(GameModes, EachModeHasItsMissionScreenAndItsOpenMissionCount) {
  const struct {
    int mode;
    Scenes screen;
    int Nyx_SaveData::*count;
  } cases[] = {
      {1, Scenes::SelectionFree, &Nyx_SaveData::FreeSimple},
      {2, Scenes::SelectionSimple, &Nyx_SaveData::simpleLevels},
      {3, Scenes::SelectionKiller, &Nyx_SaveData::killerLevels},
      {4, Scenes::SelectionHard, &Nyx_SaveData::hardCoreLevels},
      {5, Scenes::SelectionExpert, &Nyx_SaveData::expertLevels},
  };
  Nyx_SaveData record;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(levelSelectionScene(c.mode), c.screen);
    // Comparing addresses shows that the function hands out the field itself; in a new record two
    // counts could be equal, and comparing values would not tell them apart.
    EXPECT_EQ(unlockedLevels(record, c.mode), &(record.*c.count));
  }
  // 0 and 6 sit just outside the modes 1 to 5.
  for (const int notAMode : {0, 6, -1}) {
    EXPECT_EQ(levelSelectionScene(notAMode), std::nullopt);
    EXPECT_EQ(unlockedLevels(record, notAMode), nullptr);
  }
}

}  // namespace
}  // namespace game::test
