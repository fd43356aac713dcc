// The two endings of a mission and the mission's buttons: the won sequence step by step (and
// with the game paused part way), the lost one with its fades, only the first of the two taking
// effect, the counters and the head-shot banner.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/parachute_api.hpp"
#include "core/save_file.hpp"
#include "menus/inapp_or_rewarded_script.hpp"
#include "mission/enemy_spawner.hpp"
#include "mission/game_manager.hpp"
#include "mission/mission_progress.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/tween_animation.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

using platform::SceneObject;

// Taken from default settings, so the count of shows is asked for under the id the game itself
// uses when nothing overrides it.
const std::string kInterstitial = AdSettings{}.interstitialID;

class EndingsTest : public MissionTest {
 protected:
  GameManager& manager() { return *scene().manager; }
  bool audioPaused() { return engine().system<platform::Audio>().paused(); }
  // The overlay exists only while the coin animation runs, so finding it by name tells whether the
  // animation is under way.
  bool coinOverlay() { return engine().find(kCoinCanvas) != nullptr; }
  bool fadeIn() { return scene().faderAnimator->getBool("FadeIN"); }
  bool fadeOut() { return scene().faderAnimator->getBool("FadeOut"); }

  // Mode 2, level 3: 4 enemies, a reward of 150. The mission has run past the moment the aiming
  // overlay is found (3 s), and times count from here.
  void playLevelThreeOfModeTwo() {
    startMission(2, 3);
    runUntil(3.5);
    mark();
  }

  // What the won sequence shows, watched until `until` on `clock`.
  std::map<std::string, double> wonSequence(int coinsBefore, double until, Clock clock) {
    // Gives for each step the first moment at which its condition holds. The caller has to set the
    // coins to `coinsBefore` and the opened levels to 3 beforehand, or the first two conditions
    // are never met or say nothing.
    return firstTimes(
        {
            {"reward credited", [=] { return coins() == coinsBefore + 150; }},
            {"next level opened", [&] { return record().simpleLevels == 4; }},
            {"statistics filled",
             [&] {
               return textOf(manager().statsLevelCompleteClass.totalReward) ==
                      "TOTAL REWARD:    150";
             }},
            {"aim overlay hidden", [&] { return !shown(scene().aim); }},
            {"play panel hidden", [&] { return !shown(manager().pnGamePlay); }},
            {"fader off", [&] { return !shown(manager().fader); }},
            {"level-complete panel", [&] { return shown(manager().pnLevelComplete); }},
            {"coin animation", [&] { return coinOverlay(); }},
            {"coin balance shown",
             [=] {
               // Both the visible display and its text are required, so a display that opens with
               // the old balance does not count.
               return shown(coinService().display) &&
                      textOf(coinService().coinsText) == std::to_string(coinsBefore + 150);
             }},
            {"interstitial", [&] { return network().shows(kInterstitial) == 1; }},
            {"audio paused", [&] { return audioPaused(); }},
        },
        until, clock);
  }
};

// The tolerance of half a frame ties each step to one particular frame. A name that is missing
// from `first` makes at() throw, which fails the test instead of passing unnoticed.
void expectAt(const std::map<std::string, double>& first,
              const std::vector<std::pair<std::string, double>>& expected) {
  for (const auto& [name, at] : expected)
    EXPECT_NEAR(first.at(name), at, kFrame / 2) << name;
}

TEST_F(EndingsTest, TheWonSequenceRunsStepByStep) {
  playLevelThreeOfModeTwo();
  setCoins(1000);
  // Level 3 is the last one opened, so winning it must raise the count to 4.
  record().simpleLevels = 3;
  // With the old file gone, a valid one found at the end can only have been written during this
  // test.
  std::filesystem::remove(saveFile());
  // The overlay must be absent and the play panel visible beforehand, otherwise their times below
  // would not mark a change.
  ASSERT_FALSE(coinOverlay());
  ASSERT_TRUE(shown(manager().pnGamePlay));

  manager().LevelComplete();
  const auto first = wonSequence(1000, 10.0, Clock::Game);
  // The waits between the steps are 1.5, 3, 1, 1 and 2 seconds. The reward and the next level do
  // not wait: they are in place when LevelComplete() returns, so a player who leaves early keeps
  // them.
  expectAt(first, {{"reward credited", 0.0},
                   {"next level opened", 0.0},
                   {"statistics filled", 1.5},
                   {"aim overlay hidden", 1.5},
                   {"play panel hidden", 1.5},
                   {"fader off", 4.5},
                   {"level-complete panel", 4.5},
                   {"coin animation", 5.5},
                   {"coin balance shown", 6.5},
                   {"interstitial", 8.5},
                   {"audio paused", 8.5}});
  EXPECT_TRUE(shown(manager().nextButton));
  EXPECT_FALSE(shown(manager().pnGameOver));
  EXPECT_EQ(engine().time().scale(), 1.0f) << "a won mission leaves the time running";

  // The save file was written at the win, with the new count.
  const SaveFileCheck check = checkSaveFile(saveFile(), Nyx_SaveData());
  EXPECT_EQ(check.state, SaveFileState::Valid);
  EXPECT_EQ(check.record.simpleLevels, 4);
}

TEST_F(EndingsTest, TheRewardIsCreditedOnceHoweverOftenTheWinIsReported) {
  playLevelThreeOfModeTwo();
  setCoins(0);
  manager().LevelComplete();
  // The second report comes in the middle of the sequence, after the statistics at 1.5 s and
  // before the panel at 4.5 s.
  runUntil(2.0);
  manager().LevelComplete();
  for (SceneObject* enemy : scene().spawner->object().children())
    enemy->destroy();  // the win check now reports every frame
  // The sequence takes 8.5 s. One started again at 2 s would be over by 10.5 s, so a second reward
  // or interstitial would have shown itself by now.
  runUntil(20.0);
  manager().LevelComplete();
  EXPECT_EQ(coins(), 150);
  // Counts every object of that name, where a search by name would stop at the first.
  int overlays = 0;
  for (SceneObject* o : engine().objects())
    overlays += o->name() == kCoinCanvas ? 1 : 0;
  EXPECT_EQ(overlays, 0) << "the one coin animation has removed itself";
  EXPECT_EQ(network().shows(kInterstitial), 1);
}

TEST_F(EndingsTest, TheStatisticsShowHeadShotsTheLevelsEnemyCountAndItsReward) {
  playLevelThreeOfModeTwo();
  manager().HeadShotFunction();
  manager().HeadShotFunction();
  // One kill against the level's four enemies keeps the two numbers apart: the text must say 4,
  // not 1.
  manager().CountDie();  // the statistics show the level's count, not the kills
  manager().LevelComplete();
  // The statistics are filled 1.5 s after the win; before that their texts are not set.
  runUntil(1.5);
  const StatsLevelComplete& stats = manager().statsLevelCompleteClass;
  // The padding belongs to the text. "HEADSHOT:" with 13 spaces and "TOTAL KILLED:" with 9 both
  // put the number after 22 characters; the reward has only 4 spaces.
  EXPECT_EQ(textOf(stats.headShotText), "HEADSHOT:" + std::string(13, ' ') + "2");
  EXPECT_EQ(textOf(stats.totalKilled), "TOTAL KILLED:" + std::string(9, ' ') + "4");
  EXPECT_EQ(textOf(stats.totalReward), "TOTAL REWARD:" + std::string(4, ' ') + "150");
}

TEST_F(EndingsTest, TheNextButtonIsHiddenAtTheLastPlayableLevelOnly) {
  struct Case {
    int playableLevels;
    int level;
    bool hidden;
  };
  // Two different limits show that the button follows the scene's setting and not a fixed number:
  // level 5 hides it when 5 levels are playable, and level 12 of 13 does not.
  const Case cases[] = {{13, 13, true}, {13, 12, false}, {5, 5, true}, {5, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " of " + std::to_string(c.playableLevels));
    restart();
    GameplaySetup setup;
    setup.playableLevels = c.playableLevels;
    prepare(setup);
    startMission(2, c.level);
    mark();
    manager().LevelComplete();
    const auto first =
        firstTimes({{"next hidden", [&] { return !manager().nextButton->activeSelf(); }},
                    {"complete", [&] { return shown(manager().pnLevelComplete); }}},
                   9.0);
    // The button goes 2 s after the panel opens at 4.5 s. The watch reads the button's own flag,
    // so the closed panel around it does not count as hidden. Where it must stay, -1 says that it
    // was never hidden in the 9 s.
    EXPECT_NEAR(first.at("next hidden"), c.hidden ? 6.5 : -1.0, kFrame / 2);

    // Next at the last level does nothing; elsewhere it moves on to the next level.
    ui().pressButton("PnLevelComplete/BtnNext");
    // The change of scene takes effect with the next frame, not at the press.
    engine().runFrame();
    // At level 13 of 13 the number stays 13; at level 12 it becomes 13 and the loading scene
    // opens.
    EXPECT_EQ(Nyx_GameManager::Instance().currentLevel, c.hidden ? c.level : c.level + 1);
    EXPECT_EQ(engine().scenes().activeSceneName(),
              c.hidden ? std::string(kGameplayScene) : std::string(kLoadingScene));
  }
}

TEST_F(EndingsTest, PausingHoldsTheWonSequenceForAsLongAsThePause) {
  playLevelThreeOfModeTwo();
  setCoins(1000);
  record().simpleLevels = 3;
  manager().LevelComplete();
  // One second in, the sequence is still waiting for its first step at 1.5 s, so the pause shifts
  // all the later ones.
  runUntil(1.0);
  ui().pressButton("PnGamePlay/BtnPause");
  EXPECT_EQ(engine().time().scale(), 0.0f);
  EXPECT_TRUE(shown(manager().pnPause));
  EXPECT_FALSE(shown(manager().pnGamePlay));
  // This show already brings the count to 1, so the steps watched below use the paused audio as
  // the sign of the last step and leave the interstitial out.
  EXPECT_EQ(network().shows(kInterstitial), 1) << "pausing asks for an interstitial";

  // Three seconds of pause, then resume: every later step comes three seconds late.
  const auto first = firstTimes(
      {
          {"statistics filled",
           [&] { return !textOf(manager().statsLevelCompleteClass.totalReward).empty(); }},
          {"level-complete panel", [&] { return shown(manager().pnLevelComplete); }},
          {"coin animation", [&] { return coinOverlay(); }},
          {"coin balance shown", [&] { return shown(coinService().display); }},
          {"audio paused", [&] { return audioPaused(); }},
      },
      13.0, Clock::Unscaled, [&](double t) {
        // Runs on the unscaled clock, since game time stands still during the pause. The pause
        // began at 1 s, so 4 s makes it three seconds long. The small margin absorbs rounding in
        // the summed frame times, and the scale, no longer 0 after the press, keeps Resume from
        // being pressed twice.
        if (engine().time().scale() == 0.0f && t >= 4.0 - 1e-9) {
          ui().pressButton("PnPause/BtnResume");
          EXPECT_TRUE(shown(manager().pnGamePlay));
          EXPECT_FALSE(shown(manager().pnPause));
        }
      });
  // Paused from 1 s to 4 s.
  const double late = 3.0;
  // The last step lands at 8.5 + 3 = 11.5 s, within the 13 s watched.
  expectAt(first, {{"statistics filled", 1.5 + late},
                   {"level-complete panel", 4.5 + late},
                   {"coin animation", 5.5 + late},
                   {"coin balance shown", 6.5 + late},
                   {"audio paused", 8.5 + late}});
}

TEST_F(EndingsTest, TheLostEndingFadesAndShowsTheGameOverPanel) {
  playLevelThreeOfModeTwo();
  setCoins(1000);
  record().simpleLevels = 3;
  manager().GameOver();
  // The cover starts to close in the call itself, without waiting for a frame.
  EXPECT_TRUE(fadeIn());
  EXPECT_FALSE(fadeOut());
  const auto first = firstTimes(
      {
          {"game-over panel", [&] { return shown(manager().pnGameOver); }},
          {"play panel hidden", [&] { return !shown(manager().pnGamePlay); }},
          {"interstitial", [&] { return network().shows(kInterstitial) == 1; }},
          {"uncovered", [&] { return fadeOut() && !fadeIn(); }},
      },
      5.0);
  // Of the two fades (4 s and 2 s, started together) the shorter uncovers first.
  expectAt(first, {{"game-over panel", 1.5},
                   {"play panel hidden", 1.5},
                   {"interstitial", 1.5},
                   {"uncovered", 2.0}});
  // Looked at again after 5 s, when the 4 s fade has ended too: the longer fade must not cover the
  // screen again.
  EXPECT_TRUE(fadeOut());
  // A lost mission leaves the time, the sound, the coins and the opened levels as they were.
  EXPECT_EQ(engine().time().scale(), 1.0f);
  EXPECT_FALSE(audioPaused());
  EXPECT_EQ(coins(), 1000);
  EXPECT_EQ(record().simpleLevels, 3);
  EXPECT_FALSE(shown(manager().pnLevelComplete));
}

TEST_F(EndingsTest, OnlyTheFirstOfWinAndDeathTakesEffect) {
  struct Case {
    const char* name;
    bool winFirst;
  };
  for (const Case& c : {Case{"won, then the player dies", true},
                        Case{"the player dies, then the mission is won", false}}) {
    SCOPED_TRACE(c.name);
    restart();
    playLevelThreeOfModeTwo();
    setCoins(1000);
    record().simpleLevels = 3;
    // Both lambdas call into the same manager; only the order differs between the two cases.
    auto first = [&] { c.winFirst ? manager().LevelComplete() : manager().GameOver(); };
    auto second = [&] { c.winFirst ? manager().GameOver() : manager().LevelComplete(); };
    first();
    bool secondReported = false;
    const auto seen = firstTimes(
        {
            {"level-complete panel", [&] { return shown(manager().pnLevelComplete); }},
            {"game-over panel", [&] { return shown(manager().pnGameOver); }},
            {"fade", [&] { return fadeIn() || fadeOut(); }},
        },
        12.0, Clock::Game, [&](double t) {
          // The flag makes the second report happen once, at 2 s. A late ending would then show
          // its panel at 2 + 4.5 = 6.5 s or 2 + 1.5 = 3.5 s, both well inside the 12 s watched.
          if (!secondReported && t >= 2.0 - 1e-9) {
            secondReported = true;
            second();
          }
        });
    // Both flags are set whichever came first, so they cannot tell the outcome;
    // missionProgress()->won can.
    EXPECT_TRUE(manager().isCompleted);
    EXPECT_TRUE(manager().isOver);
    // The view from outside tells the ending the player saw, not the last report.
    ASSERT_TRUE(missionProgress());
    EXPECT_TRUE(missionProgress()->over);
    EXPECT_EQ(missionProgress()->won, c.winFirst);
    if (c.winFirst) {
      EXPECT_NEAR(seen.at("level-complete panel"), 4.5, kFrame / 2);
      EXPECT_EQ(seen.at("game-over panel"), -1.0);
      EXPECT_EQ(seen.at("fade"), -1.0) << "a death after the win starts no fade";
      // 1000 coins and the reward of 150, credited although the player died 2 s later.
      EXPECT_EQ(coins(), 1150);
      EXPECT_EQ(record().simpleLevels, 4);
    } else {
      EXPECT_EQ(seen.at("level-complete panel"), -1.0);
      EXPECT_NEAR(seen.at("game-over panel"), 1.5, kFrame / 2);
      EXPECT_EQ(coins(), 1000) << "no coins for a lost mission";
      EXPECT_EQ(record().simpleLevels, 3);
    }
  }
}

TEST_F(EndingsTest, KillsBombsAndHeadShotsAreCountedAndShown) {
  EXPECT_FALSE(missionProgress()) << "no mission yet";
  // This level has three enemies and two bombs, the totals that the texts below must show.
  startMission(3, 2);
  manager().CountDie();
  manager().CountDie();
  EXPECT_EQ(textOf(manager().KillText), "2");
  EXPECT_EQ(textOf(manager().noOfEnemiesText), "3");
  manager().CountBombs();
  EXPECT_EQ(textOf(manager().RemainingBombs), "1");
  EXPECT_EQ(textOf(manager().TotatlNoOfBombs), "2");

  // The banner shows, slides up from 0.5 s and is gone at 1 s.
  auto& banner = manager().HeadShotImage;
  auto* punch = banner->getComponent<platform::TweenAnimation>();
  mark();
  manager().HeadShotFunction();
  EXPECT_TRUE(shown(banner));
  // The punch animation is played once for each head shot.
  EXPECT_EQ(punch->timesPlayed(), 1);
  const auto first =
      firstTimes({{"sliding", [&] { return banner->localPosition().y > 0.0f; }},
                  {"slid up", [&] { return std::abs(banner->localPosition().y - 700.0f) < 1e-3f; }},
                  {"hidden", [&] { return !shown(banner); }}},
                 2.0);
  // At 0.5 s the slide starts from its resting height, so the first difference can be seen one
  // frame later.
  EXPECT_NEAR(first.at("sliding"), 0.5 + kFrame, kFrame / 2);
  // The slide covers 700 units in half a second, and the banner is hidden in the same frame in
  // which it arrives.
  EXPECT_NEAR(first.at("slid up"), 1.0, kFrame / 2);
  EXPECT_NEAR(first.at("hidden"), 1.0, kFrame / 2);

  // A second shot while the banner is still up counts too.
  manager().HeadShotFunction();
  // The watch above ended at 2 s and the second shot followed there, so at 2.3 s its banner is 0.3
  // s old and still visible when the third shot comes.
  runUntil(2.3);
  ASSERT_TRUE(shown(banner));
  manager().HeadShotFunction();
  EXPECT_EQ(manager().HeadShotCount, 3);
  EXPECT_EQ(punch->timesPlayed(), 3);
  ASSERT_TRUE(missionProgress());
  EXPECT_EQ(missionProgress()->kills, 2);
  EXPECT_EQ(missionProgress()->headShots, 3);
  EXPECT_FALSE(missionProgress()->over) << "still fighting";
}

TEST_F(EndingsTest, ASecondHeadShotShowsTheBannerAfreshForItsWholeSecond) {
  startMission(2, 1);
  auto& banner = manager().HeadShotImage;
  // A copy of the position, taken before the first shot moves the banner.
  const platform::Vec3 rest = banner->localPosition();
  mark();
  manager().HeadShotFunction();
  // Between 0.5 s and 1 s the banner is on its way up, the moment at which a leftover routine
  // would do the most harm.
  runUntil(0.7);  // the first banner is sliding away
  ASSERT_GT(banner->localPosition().y, rest.y);
  manager().HeadShotFunction();
  EXPECT_TRUE(near(banner->localPosition(), rest)) << "back in its place at once";
  // The first shot's routine neither hides it at 1 s nor slides it any more: the second one's
  // timeline runs from 0.7 s, alone.
  const auto first = firstTimes(
      {{"moved before the second slide",
        [&] { return now() < 1.2 - kFrame / 2 && !near(banner->localPosition(), rest); }},
       {"sliding", [&] { return banner->localPosition().y > rest.y + 1e-3f; }},
       {"hidden", [&] { return !shown(banner); }}},
      3.0);
  // Any movement before 0.7 + 0.5 = 1.2 s would come from the first shot's slide; -1 means there
  // was none.
  EXPECT_EQ(first.at("moved before the second slide"), -1.0);
  EXPECT_NEAR(first.at("sliding"), 1.2 + kFrame, kFrame / 2);
  // 0.7 + 1.0 = 1.7 s. Had the first routine gone on, the banner would have been hidden at 1 s.
  EXPECT_NEAR(first.at("hidden"), 1.7, kFrame / 2);
  EXPECT_EQ(manager().HeadShotCount, 2);
}

// Stands in for a player's parachute.
class ParachuteProbe : public ParachuteApi {
 public:
  int opened = 0;
  // Only counts the calls, so a test can tell which player's parachute was addressed.
  void Openparachute() override { ++opened; }
};

TEST_F(EndingsTest, TheParachuteButtonOpensTheChosenPlayersParachute) {
  startMission(2, 1);
  // The position in `parachutes` is the player index, so these two probes stand for players 0 and
  // 1.
  auto& first = scene().parachutes[0]->addComponent<ParachuteProbe>();
  auto& second = scene().parachutes[1]->addComponent<ParachuteProbe>();
  ui().pressButton("PnGamePlay/BtnParachute");
  EXPECT_EQ(first.opened, 0);
  EXPECT_EQ(second.opened, 1) << "the default player is index 1";

  Nyx_GameManager::Instance().currentPlayerIndex = 2;  // carries no parachute
  manager().ParachuteOpenBtnFunction();
  // An entry without a parachute and an index outside the list are told apart by their log lines;
  // in both cases the call returns and the mission goes on.
  EXPECT_EQ(countLines("'Parachute2' carries no parachute to open"), 1u);
  Nyx_GameManager::Instance().currentPlayerIndex = 9;
  manager().ParachuteOpenBtnFunction();
  EXPECT_EQ(countLines("GameManager.ParachuteFunctionsObjects has no parachute for player 9"), 1u);
}

TEST_F(EndingsTest, ReplayAndMainMenuLeaveTheMission) {
  struct Case {
    const char* button;
    std::string_view scene;
    double after;  // seconds until the scene is in
  };
  // Replay leaves with the next frame, while the main menu button waits half a second first.
  const Case cases[] = {{"PnLevelComplete/BtnReplay", kLoadingScene, kFrame},
                        {"PnGameOver/BtnMainMenu", "MainMenu", 0.5 + kFrame}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    restart();
    startMission(2, 4);
    // Both panels are opened by hand, without ending the mission, so that their buttons can be
    // pressed straight away.
    manager().pnLevelComplete->setActive(true);
    manager().pnGameOver->setActive(true);
    engine().time().setScale(0.0f);  // the main menu button starts the time again
    ui().pressButton(c.button);
    mark();
    // The unscaled clock is needed because the time was stopped before the press and a watch on
    // game time might not advance.
    const auto first =
        firstTimes({{"left", [&] { return engine().scenes().activeSceneName() == c.scene; }}}, 2.0,
                   Clock::Unscaled);
    EXPECT_NEAR(first.at("left"), c.after, kFrame / 2);
    EXPECT_EQ(Nyx_GameManager::Instance().currentLevel, 4) << "the same level is played again";
  }
}

}  // namespace
}  // namespace game::test
