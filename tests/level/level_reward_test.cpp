// The reward tiers of a won level, the progress it saves, and the retry, next-level and main-menu
// buttons.

#include <string>
#include <vector>

#include "platform/storage/file_io.hpp"
#include "tests/level/level_test.hpp"

namespace game::test {
namespace {

// Wins levels with a chosen amount of time left and checks the coins paid, the progress written to
// the save file and what the end-of-level buttons load. The reward tests set the time and send the
// remaining reports through winWith, then read the record in memory or the file's text. The button
// tests invoke a controller operation, check what changes at once, and run one more frame for the
// scene change to happen. After that frame scene() and controller() refer to the newly built
// scene, while run() keeps its values across the change.
class LevelRewardTest : public LevelTest {
 protected:
  // Wins the level as its last objective would, with `left` seconds on the countdown.
  void winWith(float left) {
    // Set directly instead of waiting for the countdown. The reports follow in the same frame, so
    // no step can change the value before the reward is worked out.
    controller().levelDebugging.levelTime = left;
    while (run().objectives > 0)
      run().TaskComplete();
    // With objectives, the loop's last report has already won the level. A level without them
    // skips the loop and needs this one report; the check keeps a won level from getting a report
    // too many.
    if (!controller().levelWon())
      run().TaskComplete();
  }
  std::string savedText() {
    platform::ReadResult read = platform::readFile(saveFile());
    // The placeholder makes a missing file fail the text searches with a readable message.
    return read.status == platform::ReadStatus::Ok ? read.bytes : "<no file>";
  }
  void loadNextFrame() { engine().runFrame(); }
};

// Level 1 (2:00) pays 30 coins from 50 % of its time left, 20 more from 80 %, and 5 always.
TEST_F(LevelRewardTest, TiersPayByTheShareOfTimeLeft) {
  const struct {
    float left;
    float share;
    int coins;
  } cases[] = {
      {60.0f, 50.0f, 30 + 5},       // the lower bound is in
      {59.0f, 59.0f / 1.2f, 5},     // 49.16… counts as 49
      {96.0f, 80.0f, 30 + 20 + 5},  // both ranged tiers overlap here
      {119.0f, 119.0f / 1.2f, 30 + 20 + 5},
      {9.0f, 7.5f, 5},  // a tier without range always pays
  };
  // The share is the time left divided by 120 seconds. 60 gives 50 and reaches the first tier, 59
  // gives about 49.17 and misses it, and 96 gives 80 and reaches both ranged tiers, for 55 coins
  // in all.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + " s left");
    restart();
    startLevel(1);
    winWith(c.left);
    EXPECT_FLOAT_EQ(controller().timePercentage, c.share);
    EXPECT_EQ(record().coins, c.coins);
  }
}

TEST_F(LevelRewardTest, OverlappingTiersAddUpAndEachPaymentIsLogged) {
  startLevel(3);  // no countdown: all its time is left
  winWith(controller().levelDebugging.levelTime);
  EXPECT_FLOAT_EQ(controller().timePercentage, 100.0f);
  EXPECT_EQ(record().coins, 10 + 15);
  // Holds the amount of the payment looked at last, not the sum: 15, while 25 coins were paid.
  EXPECT_EQ(controller().calculatedReward, 15);
  // The first number is the payment's place within its tier and the second the tier's place in the
  // level, both from 0. Level 3 has one payment in each of its two tiers.
  EXPECT_EQ(countLines("Reward # 0-> 0 Coins"), 1u) << logText();
  EXPECT_EQ(countLines("Reward # 0-> 1 Coins"), 1u) << logText();
}

TEST_F(LevelRewardTest, APaymentOfAnotherKindPaysNothing) {
  startLevel(1);
  // 9 of 120 seconds is 7.5 %, below both ranges, so only the tier without a range is left, and it
  // holds both the 5 coins and the unknown payment.
  winWith(9.0f);
  EXPECT_EQ(record().coins, 5) << "the payment of kind 3 is skipped";
  EXPECT_EQ(controller().calculatedReward, 1000) << "it was still looked at";
  EXPECT_EQ(countLines("Reward # 1-> 2 Coins"), 0u);
}

// A level of no duration has nothing to divide by and counts as won with all its time left.
TEST_F(LevelRewardTest, ATimeRangeInALevelOfNoDurationCountsAsAllTimeLeft) {
  prepare({.adjust = [](LevelScene& s) {
    // Zero minutes and zero seconds. Dividing 0 by 0 would give no usable percentage, so the share
    // is taken as 100, which lies in both of level 3's tiers.
    s.controller->levelInformation[2].levelTimeSettings = LevelTime{};
  }});
  startLevel(3);
  EXPECT_EQ(controller().levelDebugging.levelTime, 0.0f);
  winWith(0.0f);
  EXPECT_FLOAT_EQ(controller().timePercentage, 100.0f);
  EXPECT_EQ(record().coins, 10 + 15);
}

TEST_F(LevelRewardTest, ALevelWithoutTiersIsWonWithoutPayment) {
  const struct {
    std::string name;
    bool giveReward;
    bool tiers;
    std::size_t lines;
  } cases[] = {
      {"rewards on, no tiers", true, false, 1},
      {"rewards off", false, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    const bool give = c.giveReward;
    const bool tiers = c.tiers;
    // The lambda holds copies because it runs later, when the scene is built, and not at this
    // call.
    prepare({.adjust = [give, tiers](LevelScene& s) {
      s.controller->levelInformation[2].giveReward = give;
      if (!tiers)
        s.controller->levelInformation[2].reward.clear();
    }});
    startLevel(3);
    winWith(90.0f);
    EXPECT_EQ(countLines("No rewards have been defined in the inspector !"), c.lines);
    EXPECT_EQ(record().coins, 0);
    // The win must go on to its dialog even when there was nothing to pay.
    runUntil(kWinDialogSeconds);
    EXPECT_TRUE(shown(scene().gameComplete));
  }
}

// The won level opens the next one only when it was the highest open, and only in the gameplay
// scene itself; the file is written in every case, with the coins paid just before.
TEST_F(LevelRewardTest, SavingOpensTheNextLevelOnlyFromTheHighestOpenOne) {
  const struct {
    std::string_view scene;
    int level;
    int open;
    int openAfter;
  } cases[] = {
      {kGamePlay, 3, 3, 4},
      {kGamePlay, 2, 3, 3},
      {kOtherGameplayScene, 3, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + ", level " + std::to_string(c.level));
    restart();
    // Puts a record with a chosen progress in place. Marking the run as initialized keeps the
    // level start from loading the save file over it.
    Nyx_SaveData::Instance().emplace().FreeSimple = c.open;
    run().initialized = true;
    startLevel(c.level, 0, c.scene);
    // No file may exist before the win, so the text read afterwards can only come from the save
    // that the win makes.
    ASSERT_FALSE(std::filesystem::exists(saveFile()));
    winWith(90.0f);
    // Winning level 3 with 3 open gives 4, one past the last level of this scene. Level 2 with 3
    // open changes nothing, and neither does a win in the other scene.
    EXPECT_EQ(record().FreeSimple, c.openAfter);
    const std::string text = savedText();
    EXPECT_NE(text.find("\"FreeSimple\": " + std::to_string(c.openAfter)), std::string::npos)
        << text;
    EXPECT_NE(text.find("\"coins\": " + std::to_string(record().coins)), std::string::npos) << text;
  }
}

// ---- buttons ----------------------------------------------------------------------------------

TEST_F(LevelRewardTest, NextLevelMovesOnWithTheLoadingOverlay) {
  startLevel(2);
  run().TaskComplete();
  // Waits until the dialog is open and the game is frozen, at 1.5 + 2 = 3.5 seconds, so the button
  // is shown to work while game time stands still.
  runUntil(kWinDialogSeconds + 2.0);
  ASSERT_EQ(engine().time().scale(), 0.0f);
  ASSERT_TRUE(controller().invoke("NextLevel"));
  EXPECT_EQ(run().currentLevel, 3);
  EXPECT_TRUE(shown(scene().loadingScreen));
  loadNextFrame();
  EXPECT_EQ(engine().scenes().activeSceneName(), kGamePlay);
  EXPECT_EQ(controller().currentLevel, 3) << "a fresh controller plays the next level";
  EXPECT_EQ(engine().time().scale(), 1.0f);
  // This is the new scene's overlay. The one switched on above went away with the old scene.
  EXPECT_FALSE(shown(scene().loadingScreen));
}

TEST_F(LevelRewardTest, NextLevelAtTheLastLevelDoesNothing) {
  startLevel(3);
  const platform::Ref<Nyx_GameController> before = scene().controller;
  ASSERT_TRUE(controller().invoke("NextLevel"));
  EXPECT_EQ(run().currentLevel, 3);
  EXPECT_FALSE(shown(scene().loadingScreen));
  // Gives a wrongly requested load time to happen. The old controller's handle would then be
  // empty.
  runFrames(2);
  EXPECT_TRUE(before) << "the scene was not reloaded";
}

TEST_F(LevelRewardTest, ASecondPressBeforeTheLoadIsIgnored) {
  startLevel(1);
  ASSERT_TRUE(controller().invoke("NextLevel"));
  // No frame has run since the first press, so the load is still pending and the old controller
  // receives this press too.
  ASSERT_TRUE(controller().invoke("NextLevel"));
  EXPECT_EQ(run().currentLevel, 2) << "a double tap must not skip a level";
  EXPECT_EQ(countLines("NextLevel was pressed again before the scene changed; ignored"), 1u);
}

TEST_F(LevelRewardTest, NextLevelToASceneTheCatalogueLacksChangesNothing) {
  prepare({.adjust = [](LevelScene& s) { s.controller->nextScene = Scenes::GunSelection; }});
  startLevel(1);
  ASSERT_TRUE(controller().invoke("NextLevel"));
  EXPECT_EQ(countLines("Scene 'GunSelection' is not in the scene catalogue"), 1u);
  // The target scene has to be looked up before anything is changed. Otherwise the run would stand
  // at level 2 while level 1 is still on screen.
  EXPECT_EQ(run().currentLevel, 1);
  EXPECT_FALSE(shown(scene().loadingScreen));
}

TEST_F(LevelRewardTest, MainMenuLoadsThePreviousSceneWithTheLoadingOverlay) {
  startLevel(3);
  ASSERT_TRUE(controller().invoke("MainMenu"));
  EXPECT_TRUE(shown(scene().loadingScreen));
  loadNextFrame();
  EXPECT_EQ(engine().scenes().activeSceneName(), kMainMenuStub);
  EXPECT_EQ(run().currentLevel, 3);
}

TEST_F(LevelRewardTest, RetryReloadsTheSceneThatIsPlayed) {
  for (std::string_view name : {kGamePlay, kOtherGameplayScene}) {
    SCOPED_TRACE(name);
    restart();
    startLevel(1, 0, name);
    run().GameLoose(1);
    runUntil(kFailDialogSeconds + 2.0);
    const platform::Ref<Nyx_GameController> before = scene().controller;
    ASSERT_TRUE(controller().invoke("RetryLevel"));
    EXPECT_FALSE(shown(scene().loadingScreen));
    loadNextFrame();
    // The handle empties when its controller is destroyed, which proves a real reload even though
    // the scene's name stays the same.
    EXPECT_FALSE(before);
    EXPECT_EQ(engine().scenes().activeSceneName(), name);
    EXPECT_EQ(controller().currentLevel, 1);
    EXPECT_EQ(run().gameStatus, std::nullopt) << "the new controller opens the level again";
    EXPECT_EQ(textOf(scene().timerText), "01:59");
  }
}

}  // namespace
}  // namespace game::test
