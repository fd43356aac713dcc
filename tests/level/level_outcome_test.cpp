// The countdown, win and loss, the end dialogs, the freeze after them, and pause and help.

#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/engine/color.hpp"
#include "platform/ui/image.hpp"
#include "tests/level/level_test.hpp"

namespace game::test {
namespace {

// Moments are compared to within half a frame, so an event that comes one frame early or late
// fails.
constexpr double kHalfFrame = kFrame / 2.0;
constexpr platform::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Short names for the states these tests watch. They read the shared run state, the engine and the
// scene's objects afresh at each call, so they can be polled frame by frame as conditions of
// `firstTimes`.
class LevelOutcomeTest : public LevelTest {
 protected:
  bool frozen() { return engine().time().scale() == 0.0f; }
  bool audioPaused() { return engine().system<platform::Audio>().paused(); }
  bool lost() { return run().gameStatus == "Loose"; }
  bool timerShows(std::string_view text) { return textOf(scene().timerText) == text; }
  // True while either loop plays, so expecting false demands that both are off.
  bool loopsPlaying() { return shown(scene().loops[0]) || shown(scene().loops[1]); }
  // Checks just the names in `expected`; a name that `first` lacks makes `at` throw and fails the
  // test. An expected time of -1 stands for a condition that did not come true within the time
  // limit.
  void expectFirstTimes(const std::map<std::string, double>& first,
                        const std::vector<std::pair<std::string, double>>& expected) {
    for (const auto& [name, at] : expected)
      EXPECT_NEAR(first.at(name), at, kHalfFrame) << name;
  }
};

// A 2:00 level counts down from its first frame, warns over the last 15 seconds and is lost at
// the step that reaches 0, with the time-out reason.
TEST_F(LevelOutcomeTest, ACountdownRunsOutStepByStep) {
  startLevel(1);
  // The first step runs at once, so at second t the label shows 119 - t seconds: 00:16 at 103,
  // 00:15 at 104 and 0 at 119. The limit of 130 leaves room for the dialog at 121.5 and the freeze
  // at 123.5.
  const auto first = firstTimes(
      {
          {"01:59", [&] { return timerShows("01:59"); }},
          {"01:58", [&] { return timerShows("01:58"); }},
          {"00:16 in white",
           [&] { return timerShows("00:16") && !(scene().timerText->color() == kRed); }},
          {"00:15 in red",
           [&] { return timerShows("00:15") && scene().timerText->color() == kRed; }},
          {"countdown sound", [&] { return shown(scene().countDownSound); }},
          {"00:01", [&] { return timerShows("00:01"); }},
          {"lost", [&] { return lost(); }},
          {"00:00, sound off, loops off",
           [&] {
             return timerShows("00:00") && !shown(scene().countDownSound) && !loopsPlaying();
           }},
          {"time-out reason",
           [&] {
             return switchedOn(scene().reasonObject) && textOf(scene().failText) == kTimeUpText &&
                    scene().failLogo->picture() == kTimeUpIcon;
           }},
          {"loss sound", [&] { return shown(scene().failSound); }},
          {"failed dialog", [&] { return shown(scene().levelFail); }},
          {"frozen, sound paused", [&] { return frozen() && audioPaused(); }},
      },
      130.0);
  // The loss, its reason, its sound and the silencing of the other sounds fall on the same step.
  // The dialog follows 2.5 seconds later and the freeze another 2 seconds after it.
  expectFirstTimes(first, {
                              {"01:59", 0.0},
                              {"01:58", 1.0},
                              {"00:16 in white", 103.0},
                              {"00:15 in red", 104.0},
                              {"countdown sound", 104.0},
                              {"00:01", 118.0},
                              {"lost", 119.0},
                              {"00:00, sound off, loops off", 119.0},
                              {"time-out reason", 119.0},
                              {"loss sound", 119.0},
                              {"failed dialog", 119.0 + kFailDialogSeconds},
                              {"frozen, sound paused", 119.0 + kFailDialogSeconds + 2.0},
                          });
  EXPECT_FALSE(shown(scene().levelComplete));
  EXPECT_EQ(controller().levelDebugging.levelTime, 0.0f);
  EXPECT_EQ(countLines("Game loose being called multiple times !"), 0u);
  EXPECT_EQ(countLines("count down timer still running"), 0u);
  EXPECT_EQ(log().countErrors(), 0u) << logText();
}

TEST_F(LevelOutcomeTest, AWinInTheLastSecondsLeavesTheCountdownSoundToTheFreeze) {
  startLevel(1);
  // At 110 seconds the label shows 119 - 110 = 9 seconds, which is inside the red stretch where
  // the warning sound plays.
  runUntil(110.0);
  ASSERT_TRUE(timerShows("00:09"));
  ASSERT_TRUE(shown(scene().countDownSound));
  // Level 1 has one objective, so this single report wins it.
  run().TaskComplete();
  EXPECT_EQ(countLines("count down timer still running"), 1u);
  EXPECT_FALSE(lost());
  EXPECT_TRUE(shown(scene().winSound));
  EXPECT_FALSE(loopsPlaying());
  // From here times count from the win, not from the level's start.
  mark();
  const auto first = firstTimes(
      {
          {"complete dialog", [&] { return shown(scene().levelComplete); }},
          {"countdown sound stopped", [&] { return !shown(scene().countDownSound); }},
          {"countdown moved on", [&] { return !timerShows("00:09"); }},
          {"frozen, sound paused", [&] { return frozen() && audioPaused(); }},
      },
      10.0);
  // The two entries at -1 hold the rule of this test: after a win the countdown stands still and
  // its sound object stays on. What silences it is the pause of all audio at 1.5 + 2 = 3.5
  // seconds.
  expectFirstTimes(first, {
                              {"complete dialog", kWinDialogSeconds},
                              {"countdown sound stopped", -1.0},
                              {"countdown moved on", -1.0},
                              {"frozen, sound paused", kWinDialogSeconds + 2.0},
                          });
  // Level 1 has playable levels after it, so the plain level dialog is the right one.
  EXPECT_FALSE(shown(scene().gameComplete));
  EXPECT_FALSE(shown(scene().levelFail));
}

// A mission that ends by its own rules stops the level's countdown where it stands, its warning
// sound included: the level is neither lost by time afterwards nor decided by the controller.
TEST_F(LevelOutcomeTest, AStoppedCountdownStaysWhereItIsAndNeverLoses) {
  startLevel(1);
  runUntil(110.0);
  ASSERT_TRUE(timerShows("00:09"));
  ASSERT_TRUE(shown(scene().countDownSound));
  controller().StopLevelTimer();
  EXPECT_FALSE(shown(scene().countDownSound));
  // Well past second 119, where the running countdown would have lost the level, and past the
  // failed dialog that would have followed.
  runUntil(200.0);
  EXPECT_TRUE(timerShows("00:09"));
  EXPECT_FALSE(lost());
  EXPECT_FALSE(shown(scene().countDownSound));
  EXPECT_FALSE(shown(scene().levelFail));
  EXPECT_FALSE(shown(scene().levelComplete));
  EXPECT_FALSE(frozen());
  EXPECT_EQ(log().countErrors(), 0u) << logText();
}

TEST_F(LevelOutcomeTest, TheLastPlayableLevelOpensTheGameCompleteDialog) {
  // Level 2 has no objectives and is won by one report; level 3 has two and needs both. Level 3 is
  // the last of the scene, so it alone ends the game.
  const struct {
    int level;
    int reports;
    bool gameComplete;
  } cases[] = {{2, 1, false}, {3, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // A fresh run for each case, so that the dialog opened by level 2 cannot be mistaken for one
    // of level 3.
    restart();
    startLevel(c.level);
    for (int k = 0; k < c.reports; ++k)
      run().TaskComplete();
    runUntil(kWinDialogSeconds);
    EXPECT_EQ(shown(scene().gameComplete), c.gameComplete);
    EXPECT_EQ(shown(scene().levelComplete), !c.gameComplete);
  }
}

TEST_F(LevelOutcomeTest, ALevelWithoutObjectivesNeverRunsOutAndIsWonByTheFirstReport) {
  // Gives level 2 an active countdown of 10 seconds, which the scene leaves out by default.
  prepare({.adjust = [](LevelScene& s) {
    s.controller->levelInformation[1].levelTimeSettings = LevelTime{true, false, 0, 10};
  }});
  startLevel(2);
  runUntil(12.0);
  // The label keeps its full 00:10 after 12 seconds: not even the first step ran, which would have
  // shown 00:09 at once.
  EXPECT_TRUE(timerShows("00:10"));
  EXPECT_FALSE(lost());
  EXPECT_FALSE(shown(scene().levelFail));
  run().TaskComplete();
  EXPECT_TRUE(controller().levelWon());
  // Twelve seconds have passed already, so the wait for the dialog needs a new zero point.
  mark();
  runUntil(kWinDialogSeconds);
  EXPECT_TRUE(shown(scene().levelComplete));
}

// An objective reported after a loss runs the loss branch again, with reason 0.
TEST_F(LevelOutcomeTest, AnObjectiveAfterALossRunsTheLossBranchAgain) {
  startLevel(3);
  // Reason 1 has a text but no icon, reason 0 has both. The difference lets the test see which one
  // the loss branch used last.
  run().GameLoose(1);
  EXPECT_TRUE(switchedOn(scene().reasonObject));
  EXPECT_EQ(textOf(scene().failText), kSpottedText);
  EXPECT_FALSE(switchedOn(platform::Ref<platform::SceneObject>(scene().failLogo->object())))
      << "a reason without an icon hides the icon";
  EXPECT_TRUE(shown(scene().failSound));
  EXPECT_FALSE(loopsPlaying());

  runUntil(1.0);
  // The report is still counted, from 2 objectives to 1, but it cannot turn the loss into a win.
  run().TaskComplete();
  EXPECT_EQ(textOf(scene().failText), kTimeUpText);
  EXPECT_TRUE(switchedOn(platform::Ref<platform::SceneObject>(scene().failLogo->object())));
  EXPECT_EQ(scene().failLogo->picture(), kTimeUpIcon);
  EXPECT_EQ(run().objectives, 1);
  EXPECT_FALSE(controller().levelWon());

  // The times still count from the first loss at 0, so the dialog is expected at 2.5 seconds. A
  // wait begun anew by the report at second 1 would open it at 3.5.
  const auto first = firstTimes({{"failed dialog", [&] { return shown(scene().levelFail); }},
                                 {"frozen", [&] { return frozen(); }}},
                                10.0);
  expectFirstTimes(first,
                   {{"failed dialog", kFailDialogSeconds}, {"frozen", kFailDialogSeconds + 2.0}});
  EXPECT_FALSE(shown(scene().levelComplete));
  EXPECT_EQ(record().coins, 0);
  EXPECT_EQ(countLines("Game loose being called multiple times !"), 0u);
}

TEST_F(LevelOutcomeTest, AReasonTheSceneLacksStillOpensTheFailedDialog) {
  startLevel(3);
  // The scene has reasons 0 and 1, so index 5 is outside the list. The reason area stays off while
  // the rest of the loss goes on.
  run().GameLoose(5);
  EXPECT_EQ(countLines("Game over reason for index 5 does not exist !"), 1u);
  EXPECT_FALSE(switchedOn(scene().reasonObject));
  runUntil(kFailDialogSeconds);
  EXPECT_TRUE(shown(scene().levelFail));
}

TEST_F(LevelOutcomeTest, WithoutShowReasonTheReasonAreaStaysAsItWas) {
  prepare({.adjust = [](LevelScene& s) { s.controller->showReason = false; }});
  startLevel(3);
  run().GameLoose(1);
  EXPECT_FALSE(switchedOn(scene().reasonObject));
  EXPECT_EQ(textOf(scene().failText), "");
}

// The dialog waits on game time, so a pause holds it for as long as the pause lasts.
TEST_F(LevelOutcomeTest, APauseDuringTheDialogWaitDelaysTheDialog) {
  constexpr int kPauseFrames = 60;
  startLevel(2);
  run().TaskComplete();
  int frames = 0;
  // Counts frames rather than seconds, since game time stands still during the pause. The bound of
  // 1000 ends the loop if the dialog does not open.
  while (!shown(scene().levelComplete) && frames < 1000) {
    if (frames == 30) {
      ASSERT_TRUE(controller().invoke("PauseGame"));
      EXPECT_TRUE(audioPaused());
    }
    if (frames == 30 + kPauseFrames) {
      ASSERT_TRUE(controller().invoke("ResumeGame"));
    }
    engine().runFrame();
    ++frames;
  }
  // 1.5 seconds at 60 frames a second are 90 frames, and the 60 paused ones make 150. The pause
  // begins at frame 30, well inside the wait.
  EXPECT_NEAR(frames, kWinDialogSeconds * 60 + kPauseFrames, 1);
}

TEST_F(LevelOutcomeTest, PauseResumeAndHelpSetSpeedAndSound) {
  // The cases build on each other in one scene, so their order matters: ResumeGame has to undo
  // PauseGame, and help is opened from a running game to show that it stops time but leaves the
  // sound on.
  const struct {
    std::string operation;
    float scale;
    bool audioPaused;
  } cases[] = {
      {"PauseGame", 0.0f, true},
      {"ResumeGame", 1.0f, false},
      {"ShowHelpScreen", 0.0f, false},
  };
  startLevel(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    ASSERT_TRUE(controller().invoke(c.operation));
    EXPECT_EQ(engine().time().scale(), c.scale);
    EXPECT_EQ(audioPaused(), c.audioPaused);
  }
}

// A label the scene forgot is one line, not one a second.
TEST_F(LevelOutcomeTest, AMissingTimerLabelIsReportedOnce) {
  prepare({.adjust = [](LevelScene& s) { s.controller->dialogs.timerText = nullptr; }});
  startLevel(1);
  runUntil(5.0);
  EXPECT_EQ(
      countLines("Nyx_GameController.dialogs.timerText is not set; the countdown is not shown"), 1u)
      << logText();
  // Steps at seconds 0 to 5 are six, and 2:00 less six seconds is 01:54.
  EXPECT_EQ(controller().timer, "01:54") << "the countdown runs on without its label";
}

// A won level stays won: another report must not pay the reward or save a second time.
TEST_F(LevelOutcomeTest, AReportAfterTheWinChangesNothing) {
  startLevel(3);
  run().TaskComplete();
  run().TaskComplete();
  ASSERT_TRUE(controller().levelWon());
  // Taken after the win, so it includes the reward; the third report must leave it as it is.
  const int paid = record().coins;
  run().TaskComplete();
  EXPECT_EQ(record().coins, paid);
  EXPECT_EQ(countLines("Level 3 is already won; the objective reported now changes nothing"), 1u);
  EXPECT_EQ(countLines("Reward # 0-> 0 Coins"), 1u);
}

}  // namespace
}  // namespace game::test
