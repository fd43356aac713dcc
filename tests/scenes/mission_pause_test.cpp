// Pausing a mission as a player does, through the driver: the pause button, P, Escape and a lost
// focus all freeze the game and its sound and bring up the pause menu; the keys close what is
// open over the game (the settings, the briefing, the menu itself); the menu's RESUME, RESTART,
// SETTINGS and MAIN MENU do what they say; reading the briefing pauses too, and the pointer is
// wanted only while the player steers the view.

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/input/input.hpp"
#include "platform/kit/player_health.hpp"
#include "tests/scenes/into_mission.hpp"

namespace scenes::test {
namespace {

class MissionPauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(intoMission(game, 2));
    // The intro: nobody steers the view yet, but the game can still be paused.
    game.step(5.0);
    EXPECT_FALSE(input().pointerCaptureWanted()) << "the helicopter's camera is not the player's";
    ASSERT_NO_FATAL_FAILURE(untilLanded(game));
  }

  platform::Input& input() { return game.fresh.engine.system<platform::Input>(); }
  float timeScale() { return game.fresh.engine.time().scale(); }
  bool soundPaused() { return game.fresh.engine.system<platform::Audio>().paused(); }
  bool shown(const std::string& name) { return game.interactable(name); }
  // A key as a keyboard gives it: down for a frame, then up.
  void key(const char* name) {
    game.ask({{"cmd", "input"}, {name, true}});
    game.step(1.0 / 60.0);
    game.ask({{"cmd", "input"}, {name, false}});
    game.step(1.0 / 60.0);
  }
  // The game is paused as a player sees it: frozen, silent, the menu up and the display down.
  void expectPaused(const std::string& how) {
    EXPECT_EQ(timeScale(), 0.0f) << how;
    EXPECT_TRUE(soundPaused()) << how;
    EXPECT_TRUE(shown("CanvasGame/PnPause/Box/BtnResume")) << how;
    EXPECT_FALSE(shown("BtnPause")) << how;
    EXPECT_FALSE(input().pointerCaptureWanted()) << how << ": the pointer shows for the menu";
  }
  void expectPlaying(const std::string& how) {
    EXPECT_EQ(timeScale(), 1.0f) << how;
    EXPECT_FALSE(soundPaused()) << how;
    EXPECT_FALSE(shown("CanvasGame/PnPause/Box/BtnResume")) << how;
    EXPECT_TRUE(shown("BtnPause")) << how;
    EXPECT_TRUE(input().pointerCaptureWanted()) << how << ": the player steers the view";
  }

  GameSession game;
};

TEST_F(MissionPauseTest, TheButtonTheKeysAndALostFocusPauseAndTheKeysResume) {
  expectPlaying("landed");
  struct Case {
    const char* how;
    std::string pauses;  // an input button, "press" for the pause button, "focus" for the window
    const char* resumes;
  };
  for (const Case& c : {Case{"the pause button", "press", "back"}, Case{"P", "pause", "pause"},
                        Case{"Escape", "back", "back"}, Case{"a lost focus", "focus", "back"}}) {
    if (c.pauses == "press") {
      game.press("BtnPause");
    } else if (c.pauses == "focus") {
      game.ask({{"cmd", "input"}, {"focusLost", true}});
      game.step(1.0 / 60.0);
    } else {
      key(c.pauses.c_str());
    }
    game.step(0.1);
    expectPaused(c.how);
    // Game time stands still, and so does the fight.
    const double before = game.fresh.engine.time().time();
    game.step(3.0);
    EXPECT_EQ(game.fresh.engine.time().time(), before) << c.how;
    // A second lost focus while paused keeps it paused.
    game.ask({{"cmd", "input"}, {"focusLost", true}});
    game.step(0.1);
    expectPaused(std::string(c.how) + ", then the focus lost again");
    key(c.resumes);
    game.step(0.1);
    expectPlaying(std::string("resumed after ") + c.how);
  }
}

TEST_F(MissionPauseTest, ThePauseMenusSettingsApplyAtOnceAndEscapeClosesThemFirst) {
  game.press("BtnPause");
  ASSERT_TRUE(shown("CanvasGame/PnPause/Box/BtnSettings"));
  game.press("CanvasGame/PnPause/Box/BtnSettings");
  game.step(0.5);
  ASSERT_TRUE(shown("InvertLook"));
  game.press("InvertLook");
  EXPECT_TRUE(input().invertLook()) << "applied at once, still in the pause";
  EXPECT_EQ(game.pref("invertLook"), 1);
  // Escape closes the settings first, back to the menu, then the menu.
  key("back");
  game.step(0.5);
  EXPECT_FALSE(shown("InvertLook"));
  expectPaused("the settings closed");
  key("back");
  game.step(0.1);
  expectPlaying("the menu closed");
}

TEST_F(MissionPauseTest, RestartPlaysTheMissionAgainAndMainMenuLeavesWithTheSoundOn) {
  game.press("BtnPause");
  game.press("CanvasGame/PnPause/Box/BtnRestart");
  game.step(0.2);
  EXPECT_EQ(game.active(), "LoadingScene");
  game.step(kLoadingSeconds);
  EXPECT_EQ(game.active(), "GamePlay");
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(soundPaused());
  ASSERT_NO_FATAL_FAILURE(untilLanded(game));

  game.press("BtnPause");
  game.press("CanvasGame/PnPause/Box/BtnMainMenu");
  game.step(1.0);
  EXPECT_EQ(game.active(), "MainMenu");
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_FALSE(soundPaused());
  EXPECT_FALSE(input().pointerCaptureWanted()) << "menus show the pointer";
}

TEST_F(MissionPauseTest, ReadingTheBriefingPausesAndAnEndingNeverOpensBehindIt) {
  game.press("BtnBriefing");
  game.step(1.0 / 60.0);  // the frame the press lands in still steered the view
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(soundPaused());
  EXPECT_TRUE(shown("BtnCloseBriefing"));
  EXPECT_FALSE(input().pointerCaptureWanted());
  key("back");
  EXPECT_FALSE(shown("BtnCloseBriefing"));
  expectPlaying("the briefing closed with Escape");

  // Killed while the briefing is open: the game is paused, so the ending waits for it to close,
  // and then the failed dialog opens alone.
  game.press("BtnBriefing");
  auto* health = groundPlayer(game)->getComponent<platform::PlayerHealth>();
  hurt(*health, 10000.0f);
  game.step(4.0);
  EXPECT_FALSE(game.widget("CanvasGame/PnGameOver/Box/BtnReplay").is_object());
  game.press("BtnCloseBriefing");
  game.step(3.0);
  EXPECT_TRUE(shown("CanvasGame/PnGameOver/Box/BtnReplay"));
  EXPECT_FALSE(game.widget("BtnCloseBriefing").is_object()) << "no briefing behind the dialog";
}

}  // namespace
}  // namespace scenes::test
