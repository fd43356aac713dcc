// The mode screen and the mission screens: which buttons open, what a choice records, where it
// leads, Next's rule, the back key and the direct buttons.

#include <gtest/gtest.h>

#include <string>

#include "core/game_modes.hpp"
#include "core/nyx_game_manager.hpp"
#include "core/nyx_load_saved.hpp"
#include "core/nyx_save_data.hpp"
#include "core/preference_access.hpp"
#include "menus/nyx_level_selection.hpp"
#include "platform/audio/audio.hpp"
#include "platform/fade/scene_fade.hpp"
#include "platform/input/input.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/button.hpp"
#include "tests/menus/menu_test.hpp"

namespace game::test {
namespace {

// Drives the mode screen and the mission screens through their buttons and checks which ones open,
// what a choice writes to the run state and where it leads. A typical test saves progress, starts
// a new run over the same data folder, opens a scene and reads its objects through the handles in
// menuScreens(), so the helpers need a scene open first. Most presses go through the UI system by
// path. Frames are run by hand, so a check placed before runFrame() sees the state before the next
// frame has acted on the press.
class LevelSelectionTest : public MenuTest {
 protected:
  LevelScreen& screen() { return menuScreens().level; }
  platform::Button& button(int number) {
    return *screen().levels->findChild(std::to_string(number))->getComponent<platform::Button>();
  }
  // The first child of a button is the part the screen shows while the mission is open and hides
  // while it is closed, so this is a second sign of the same state as interactable().
  bool numberShown(int number) {
    return screen().levels->findChild(std::to_string(number))->child(0)->activeSelf();
  }
  // The open buttons, as "1 2 3".
  std::string openButtons(int count) {
    std::string out;
    for (int n = 1; n <= count; ++n) {
      // The space goes in only when an entry is already there, so open buttons 1 and 5 give "1 5"
      // and no open button gives an empty string.
      if (button(n).interactable())
        out += (out.empty() ? "" : " ") + std::to_string(n);
    }
    return out;
  }
  std::string fadeTarget() { return engine().system<platform::SceneFade>().targetScene(); }
  bool fading() { return engine().system<platform::SceneFade>().isFading(); }
  // A run whose save file says `count` missions of `mode` are open.
  void withOpenMissions(int mode, int count) {
    // The count travels through the save file: it is written in one run, saved, and then the
    // engine is rebuilt over the same folder. relaunch() reuses the current setup, so a test that
    // needs its own MenuSetup must call launch() before this helper.
    open("SplashScreen");
    *unlockedLevels(*Nyx_SaveData::Instance(), mode) = count;
    Nyx_LoadSaved::SaveProgress();
    relaunch();
  }
};

TEST_F(LevelSelectionTest, ANewPlayerSeesOnlyTheFirstMissionOpenOnEveryMissionScreen) {
  for (int mode = kFirstMode; mode <= kLastMode; ++mode) {
    relaunch();
    open(sceneName(*levelSelectionScene(mode)));
    EXPECT_EQ(openButtons(kMissionButtons), "1") << "mode " << mode;
    EXPECT_TRUE(numberShown(1));
    EXPECT_FALSE(numberShown(2));
    // The list counts from 0 while the button objects are named from 1, so index 2 holds the
    // button named 3.
    ASSERT_EQ(screen().selection->levelButtons.size(), static_cast<std::size_t>(kMissionButtons));
    EXPECT_EQ(screen().selection->levelButtons[2]->object().name(), "3");
  }
}

TEST_F(LevelSelectionTest, EachScreenOpensTheCountOfItsOwnModeCappedByPlayableLevels) {
  // The expected text follows the smaller of the saved count and the playable levels: 5 saved with
  // 3 playable opens 1 2 3, while 2 saved with 8 playable opens 1 2.
  struct Case {
    int mode;
    int count;
    int playable;
    std::string open;
  };
  // A saved count of 0 is read as 1: every mode has its first mission open.
  for (const Case& c : {Case{3, 5, 3, "1 2 3"}, Case{4, 2, 8, "1 2"}, Case{5, 6, 8, "1 2 3 4 5 6"},
                        Case{2, 0, 8, "1"}}) {
    // This comes before withOpenMissions(), whose relaunch keeps the setup given here; the other
    // way round the count would be saved under the previous case's playable levels.
    launch(MenuSetup{.playableLevels = c.playable});
    withOpenMissions(c.mode, c.count);
    open(sceneName(*levelSelectionScene(c.mode)));
    EXPECT_EQ(openButtons(kMissionButtons), c.open) << "mode " << c.mode;
    for (int n = 1; n <= kMissionButtons; ++n)
      EXPECT_EQ(numberShown(n), button(n).interactable()) << "mode " << c.mode << " button " << n;
  }
}

TEST_F(LevelSelectionTest, AMissionScreenNamedForNoModeOpensNoMission) {
  // Progress is saved for mode 1 so that an empty result cannot come from an empty save. Even
  // mission 1 stays closed here, unlike a known mode with a saved count of 0.
  withOpenMissions(1, 5);
  open(kUnknownMissionScene);
  EXPECT_EQ(openButtons(kMissionButtons), "");
}

TEST_F(LevelSelectionTest, AnOpenMissionIsRecordedAndLeadsToTheScreenSetForIt) {
  withOpenMissions(2, 3);
  open("SelectionSimple");
  Nyx_GameManager& run = Nyx_GameManager::Instance();
  // With three missions open in mode 2, button 4 is refused and the recorded level keeps its
  // starting value of 1.
  EXPECT_EQ(press("Missions/Levels/4"), platform::PressOutcome::NotInteractable);
  EXPECT_EQ(run.currentLevel, 1);
  ASSERT_EQ(press("Missions/Levels/3"), platform::PressOutcome::Pressed);
  EXPECT_EQ(run.currentLevel, 3);
  EXPECT_TRUE(run.sessionStatus);
  EXPECT_FALSE(fading()) << "the fade waits for the next frame";
  engine().runFrame();
  EXPECT_TRUE(fading());
  EXPECT_EQ(fadeTarget(), "PlayerSelection");
  // whenActive() gives -1 when the limit passes, so a result of 0 or more means the scene was
  // reached in time.
  EXPECT_GE(whenActive("PlayerSelection", 3.0), 0.0);
}

TEST_F(LevelSelectionTest, WithNextTheButtonOnlySelectsAndNextOpensUpToPlayableLevels) {
  launch(MenuSetup{.playableLevels = 4, .useNextButton = true});
  withOpenMissions(1, 8);
  open("SelectionFree");
  EXPECT_TRUE(shown(screen().next));
  platform::Button& next = *screen().next->getComponent<platform::Button>();
  Nyx_LevelSelection& selection = *screen().selection;
  // Called directly because the cap of 4 keeps button 5 closed to a press. The level is still
  // recorded as 5, but Next closes since 5 is above 4; choosing 4, exactly the cap, opens it
  // again.
  selection.PlayLevel(5);
  EXPECT_EQ(Nyx_GameManager::Instance().currentLevel, 5);
  EXPECT_FALSE(next.interactable());
  selection.PlayLevel(4);
  EXPECT_EQ(Nyx_GameManager::Instance().currentLevel, 4);
  EXPECT_TRUE(next.interactable());
  // A mission chosen without Next starts its fade in the following frame, so one frame has to pass
  // before the absence of a fade means anything.
  engine().runFrame();
  EXPECT_FALSE(fading()) << "choosing does not leave the screen";
  ASSERT_EQ(press("Missions/Next"), platform::PressOutcome::Pressed);
  EXPECT_GE(whenActive("PlayerSelection", 3.0), 0.0);
}

TEST_F(LevelSelectionTest, WithoutNextTheNextButtonIsHidden) {
  open("SelectionFree");
  EXPECT_FALSE(shown(screen().next));
}

// One row for each mode: its number, counted from 1, and the mission screen its button must lead
// to.
struct ModeCase {
  int mode;
  std::string screen;
};

class ModeChoiceTest : public LevelSelectionTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeChoiceTest, StoresTheModeAndItsIndexAndFadesToItsMissionScreen) {
  const ModeCase& c = GetParam();
  open("ModeSelection");
  // Both fields start with values other than the expected ones, so the checks below pass only if
  // the press itself resets them.
  Nyx_GameManager::Instance().freePlay = true;
  Nyx_GameManager::Instance().nextScene = Scenes::MainMenu;
  ASSERT_EQ(press("Modes/Levels/" + std::to_string(c.mode)), platform::PressOutcome::Pressed);
  EXPECT_EQ(modeNumber(), c.mode);
  // The stored index counts from 0: mode 1 gives 0 and mode 5 gives 4.
  EXPECT_EQ(Nyx_LevelSelection::ModeNum(), c.mode - 1);
  EXPECT_EQ(modeIndex(), c.mode - 1) << "what the cutscenes read is the same value";
  EXPECT_FALSE(Nyx_GameManager::Instance().freePlay);
  EXPECT_EQ(Nyx_GameManager::Instance().nextScene, Scenes::GamePlay);
  EXPECT_TRUE(Nyx_GameManager::Instance().sessionStatus);
  engine().runFrame();
  EXPECT_EQ(fadeTarget(), c.screen);
  EXPECT_GE(whenActive(c.screen, 3.0), 0.0);
}

// The screen name becomes the suffix of each test's name. GoogleTest accepts only letters, digits
// and underscores there, and the names must differ from each other.
INSTANTIATE_TEST_SUITE_P(Modes, ModeChoiceTest,
                         ::testing::Values(ModeCase{1, "SelectionFree"},
                                           ModeCase{2, "SelectionSimple"},
                                           ModeCase{3, "SelectionKiller"},
                                           ModeCase{4, "SelectionHard"},
                                           ModeCase{5, "SelectionExpert"}),
                         [](const auto& param) { return param.param.screen; });

TEST_F(LevelSelectionTest, AModeNumberOutsideTheFiveOnlyLeavesForTheUnchangedNextScene) {
  open("ModeSelection");
  setModeNumber(2);
  Nyx_GameManager::Instance().freePlay = true;
  Nyx_LevelSelection& selection = *screen().selection;
  // ChangeNextScene(6) matches no mode, so it leaves for whatever nextScene already holds.
  // Presetting SelectionExpert makes that visible, and mode 2, stored above, must survive the
  // call.
  selection.nextScene = Scenes::SelectionExpert;
  selection.ChangeNextScene(6);
  EXPECT_FALSE(Nyx_GameManager::Instance().freePlay);
  EXPECT_EQ(modeNumber(), 2);
  engine().runFrame();
  EXPECT_EQ(fadeTarget(), "SelectionExpert");
}

TEST_F(LevelSelectionTest, OnANewGameEveryModeIsOpenAsTheModeScreenGivesThem) {
  open("ModeSelection");
  EXPECT_EQ(openButtons(5), "1 2 3 4 5");
  for (const auto& tag : screen().priceTags)
    EXPECT_FALSE(shown(tag));
}

TEST_F(LevelSelectionTest, ModeButtonsFollowTheUnlockPreferencesAndKeepTheSceneStateOtherwise) {
  launch(MenuSetup{.modesOpenInScene = false});
  open("ModeSelection");
  EXPECT_EQ(openButtons(5), "1") << "mode 1 is always open";
  EXPECT_TRUE(shown(screen().priceTags[1]));
  EXPECT_TRUE(shown(screen().priceTags[4]));

  // The preference keys count from 0 like priceTags, so Mode4 belongs to button 5 and tag 4. Mode2
  // belongs to button 3, whose value of 3 does not count as unlocked, so it stays closed with its
  // tag shown.
  preferenceStore().setInt("Mode4", 1);
  preferenceStore().setInt("Mode2", 3);  // only 1 opens
  relaunch();
  open("ModeSelection");
  EXPECT_EQ(openButtons(5), "1 5");
  EXPECT_FALSE(shown(screen().priceTags[4]));
  EXPECT_TRUE(shown(screen().priceTags[2]));

  // Buying a mode does nothing.
  press("Modes/BtnBuy");
  EXPECT_EQ(openButtons(5), "1 5");
}

TEST_F(LevelSelectionTest, WithNoPlayableModesEveryModeIsClosedTheFirstIncluded) {
  // The scene gives the mode buttons open here, so it is the playable count that closes them, and
  // a count of 0 closes even mode 1.
  launch(MenuSetup{.playableModes = 0});
  open("ModeSelection");
  EXPECT_EQ(openButtons(5), "");
  launch(MenuSetup{.playableModes = 2});
  // Key Mode3 unlocks mode 4, yet the count of 2 wins over the unlock and leaves modes 1 and 2.
  preferenceStore().setInt("Mode3", 1);
  open("ModeSelection");
  EXPECT_EQ(openButtons(5), "1 2") << "mode 4 is beyond the playable count";
}

TEST_F(LevelSelectionTest, OneBackKeyPressGoesOneScreenBackAtOnceOnAndroidOnly) {
  open("SelectionKiller");
  auto& input = engine().system<platform::Input>();
  input.setHeld(platform::InputButton::Back, true);
  // Time runs from the end of open(), so the tolerance of half a frame accepts the second frame
  // and no other.
  EXPECT_NEAR(whenActive("ModeSelection", 1.0), 2 * kMenuFrame, 0.5 * kMenuFrame)
      << "asked in the first frame that sees the key, in by the next, without a fade";
  EXPECT_FALSE(fading());
  // The mode screen polls the same key: held on, it is still the one press.
  runFor(0.5);
  EXPECT_EQ(activeScene(), "ModeSelection");
  // The key must be seen released before it can count as a new press. The limit of 1 second below
  // still runs from open(): about 38 frames have passed by then, leaving some 22 for the change.
  input.setHeld(platform::InputButton::Back, false);
  runFor(0.1);
  input.setHeld(platform::InputButton::Back, true);
  EXPECT_GE(whenActive("MainMenu", 1.0), 0.0) << "a second press goes back again";
  input.setHeld(platform::InputButton::Back, false);

  onDesktop();
  open("SelectionKiller");
  // onDesktop() has replaced the engine, and the reference taken earlier went with it, so the
  // input system is looked up again.
  engine().system<platform::Input>().setHeld(platform::InputButton::Back, true);
  runFor(0.5);
  EXPECT_EQ(activeScene(), "SelectionKiller");
}

TEST_F(LevelSelectionTest, TheScreensButtonsLeadWhereTheySay) {
  struct Case {
    std::string scene;
    std::string button;
    std::string to;
    bool fades;
  };
  for (const Case& c : {Case{"SelectionHard", "Missions/BtnBack", "ModeSelection", true},
                        Case{"ModeSelection", "Modes/BtnBack", "MainMenu", true},
                        Case{"SelectionHard", "Missions/BtnSelect", "SelectionSimple", false},
                        Case{"SelectionHard", "Missions/BtnExit", "MainMenu", false}}) {
    relaunch();
    open(c.scene);
    ASSERT_EQ(press(c.button), platform::PressOutcome::Pressed) << c.button;
    // This must be read before whenActive() runs any frames. These buttons start their fade within
    // the press, unlike a mission button, which waits for the next frame.
    EXPECT_EQ(fading(), c.fades) << c.button;
    EXPECT_GE(whenActive(c.to, 3.0), 0.0) << c.button;
  }
}

TEST_F(LevelSelectionTest, EveryScreenStartsRunningWithTheClickOnItsButtons) {
  // Time and sound are stopped as a paused mission would leave them; opening the screen has to
  // undo both.
  engine().time().setScale(0.0f);
  engine().system<platform::Audio>().setPaused(true);
  open("SelectionFree");
  EXPECT_EQ(engine().time().scale(), 1.0f);
  EXPECT_FALSE(engine().system<platform::Audio>().paused());
  EXPECT_TRUE(Nyx_GameManager::Instance().initialized);
  EXPECT_TRUE(button(1).clickSoundSource());
}

}  // namespace
}  // namespace game::test
