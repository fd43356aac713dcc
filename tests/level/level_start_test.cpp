// The level start: records, creation, the choice of level and player, the shared state, the saved
// settings, the level's content, items, players and objectives.

#include <string>
#include <vector>

#include "core/nyx_load_saved.hpp"
#include "level/nyx_game_controller.hpp"
#include "platform/audio/audio.hpp"
#include "platform/graphics/terrain.hpp"
#include "platform/ui/control_group.hpp"
#include "tests/level/level_test.hpp"

namespace game::test {
namespace {

using platform::TerrainMaterialKind;

// The controls a player gets when it becomes the current one, and loses when it stops being it.
::testing::AssertionResult controlsAre(const platform::Ref<platform::ControlGroup>& group,
                                       bool on) {
  // An empty handle is answered with a message of its own, as reading the group through it would
  // be invalid.
  if (!group)
    return ::testing::AssertionFailure() << "the control group is gone";
  const float alpha = on ? 1.0f : 0.0f;
  // All three have to agree: a group that is invisible but still takes touches counts as neither
  // on nor off.
  if (group->alpha() == alpha && group->operable() == on && group->touchable() == on)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "alpha " << group->alpha() << ", operable "
                                       << group->operable() << ", touchable " << group->touchable();
}

// A scene that leaves a field unset gets these values: switches off, times at 0, lists and handles
// empty. A change of a default here would change scenes that do not mention the field.
TEST(LevelRecords, NewRecordsHoldNothingOfTheirOwn) {
  const LevelInformation level;
  EXPECT_FALSE(level.levelObject);
  EXPECT_EQ(level.primaryPlayer.playerIndex, 0);
  EXPECT_FALSE(level.primaryPlayer.spawnPoint);
  EXPECT_FALSE(level.enableLevelItems);
  EXPECT_TRUE(level.levelItems.empty());
  EXPECT_TRUE(level.levelObjectives.empty());
  EXPECT_FALSE(level.levelTimeSettings.timeBased);
  EXPECT_FALSE(level.levelTimeSettings.timePaused);
  EXPECT_EQ(level.levelTimeSettings.minutes, 0);
  EXPECT_EQ(level.levelTimeSettings.seconds, 0);
  EXPECT_FALSE(level.giveReward);
  EXPECT_TRUE(level.reward.empty());
  const LevelReward tier;
  EXPECT_FALSE(tier.useTimeRange);
  EXPECT_EQ(tier.minimumTime, 0);
  EXPECT_EQ(tier.maximumTime, 0);
  EXPECT_EQ(LevelRewardInformation{}.levelRewardType, LevelRewardType::Coins);
  EXPECT_EQ(LevelRewardInformation{}.rewardAmount, 0);
  EXPECT_TRUE(LevelFailReason{}.reasonIcon.empty());
  EXPECT_FALSE(Sounds{}.countDown);
  EXPECT_FALSE(Dialogs{}.timerText);
  EXPECT_EQ(LevelDebugging{}.levelTime, 0.0f);
}

// Adds nothing to the shared fixture; it groups the start tests under a name of their own.
class LevelStartTest : public LevelTest {};

TEST_F(LevelStartTest, CreationClearsTheLossAndWritesItsLines) {
  // Set before the level starts, as if the last level had been lost; the new start must leave the
  // status empty, not just different.
  run().gameStatus = "Loose";
  startLevel(1);
  EXPECT_EQ(run().gameStatus, std::nullopt);
  EXPECT_EQ(countLines("scen nameGamePlay"), 1u) << logText();
  // Lines are compared whole: the player line below also contains a 0, yet the count stays at one.
  EXPECT_EQ(countLines("0"), 1u) << "the mode number, none chosen yet\n" << logText();
  EXPECT_EQ(countLines("Player Index GamePlay: 0"), 1u) << logText();
  EXPECT_EQ(log().countErrors(), 0u) << logText();
}

TEST_F(LevelStartTest, TheStartUnfreezesWhatTheLastLevelFroze) {
  // Both are what the end of a level leaves behind. With the time scale still at 0 the new level
  // would stand still.
  engine().time().setScale(0.0f);
  engine().system<platform::Audio>().setPaused(true);
  startLevel(2);
  EXPECT_EQ(engine().time().scale(), 1.0f);
  EXPECT_FALSE(engine().system<platform::Audio>().paused());
}

TEST_F(LevelStartTest, TheFirstSceneOfARunLoadsTheSaveFileOnce) {
  startLevel(2);
  EXPECT_TRUE(run().initialized);
  // The record is an optional, empty until something loads or creates it, so the test stops here
  // if the start did not fill it.
  ASSERT_TRUE(Nyx_SaveData::Instance().has_value());
  EXPECT_TRUE(std::filesystem::exists(saveFile()));
  EXPECT_EQ(countLines(std::string(kNewGameLine) + Nyx_LoadSaved::GetSavePath()), 1u) << logText();

  // A later start in the same run keeps the record it has.
  record().coins = 77;
  // There is no `restart()` before this, so it is a second level in the same run: the coins must
  // survive and the new-game line must not come again.
  startLevel(2);
  EXPECT_EQ(record().coins, 77);
  EXPECT_EQ(countLines(std::string(kNewGameLine) + Nyx_LoadSaved::GetSavePath()), 1u);
}

TEST_F(LevelStartTest, OnlyThePlayedLevelKeepsItsContent) {
  // Level 3 has its 1:30 in `levelTime` although its countdown is off, and no step takes a second
  // from it. Level 1 has lost one second already, 120 to 119.
  const struct {
    int level;
    int objectives;
    float levelTime;
    bool timerShown;
    std::string instruction;
  } cases[] = {
      {1, 1, 120.0f - 1.0f, true, "Reach the radio tower"},  // the first step ran at once
      {2, 0, 0.0f, false, ""},
      {3, 2, 90.0f, false, "Find the pilot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    restart();
    startLevel(c.level);
    runFrames(1);  // destroyed objects go at the end of the frame
    for (int other = 1; other <= kLevels; ++other) {
      // Levels count from 1 and the arrays from 0, so level 3 is index 2.
      const auto k = static_cast<std::size_t>(other - 1);
      if (other == c.level) {
        EXPECT_TRUE(shown(scene().content[k]));
        EXPECT_TRUE(shown(scene().containers[k]));
      } else {
        // The handle itself must be empty, which means that the object is destroyed; hiding it
        // would not be enough.
        EXPECT_FALSE(scene().content[k]) << "level " << other << "'s content is still there";
        EXPECT_FALSE(scene().containers[k]) << "level " << other << "'s container is still there";
      }
    }
    EXPECT_EQ(run().objectives, c.objectives);
    // The controller keeps a second copy of the number of open objectives, which has to agree with
    // the run's.
    EXPECT_EQ(controller().levelDebugging.objectivesLeft, c.objectives);
    EXPECT_EQ(controller().levelDebugging.levelTime, c.levelTime);
    EXPECT_EQ(shown(scene().timerDisplay), c.timerShown);
    EXPECT_EQ(textOf(scene().instructionText), c.instruction);
  }
}

TEST_F(LevelStartTest, ALevelWithoutCountdownHidesTheTimerDisplay) {
  // The display is switched on beforehand, so finding it hidden shows that the start turned it off
  // and not that the scene had it so.
  prepare({.adjust = [](LevelScene& s) { s.timerDisplay->setActive(true); }});
  startLevel(3);
  EXPECT_FALSE(shown(scene().timerDisplay));
  EXPECT_FALSE(controller().isScheduled("LevelTimer"));
}

TEST_F(LevelStartTest, ALevelWithoutObjectivesSaysSoAndShowsNoInstruction) {
  startLevel(2);
  EXPECT_EQ(countLines("No Level Objectives have been defined in the inspector !"), 1u);
  // A level without objectives is still a valid start: one line is written, the count is 0 and no
  // objective is opened.
  EXPECT_EQ(run().objectives, 0);
  EXPECT_EQ(controller().finishCount, 0);
  EXPECT_EQ(textOf(scene().instructionText), "");
}

TEST_F(LevelStartTest, TheChosenPlayerAppearsWithItsControls) {
  // The second argument is the player's index from 0, so 1 is the second of the two.
  startLevel(3, 1);
  EXPECT_TRUE(shown(scene().players[1]));
  EXPECT_TRUE(controlsAre(scene().controls[1], true));
  EXPECT_FALSE(shown(scene().players[0])) << "the other player keeps the state the scene gave it";
  EXPECT_TRUE(controlsAre(scene().controls[0], false));
  EXPECT_EQ(countLines("Player Index GamePlay: 1"), 1u);
}

TEST_F(LevelStartTest, APlayerTheSceneDoesNotHaveIsReported) {
  // With two players the valid indices are 0 and 1, so 2 and -1 are the nearest ones outside.
  // Index 0 fails as well once the list is empty.
  const struct {
    std::string name;
    int player;
    bool noPlayers;
    std::string line;
  } cases[] = {
      {"one past the list", kPlayers, false, "Player->2 has not been assigned in the inspector !"},
      {"negative", -1, false, "Player at Index->0 has not been assigned in the inspector !"},
      {"no players at all", 0, true, "Player->0 has not been assigned in the inspector !"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    // Copied to a local so that the lambda holds the value itself; it is run later, while the
    // scene is being built.
    const bool noPlayers = c.noPlayers;
    prepare({.adjust = [noPlayers](LevelScene& s) {
      if (noPlayers)
        s.controller->players.clear();
    }});
    startLevel(3, c.player);
    EXPECT_EQ(countLines(c.line), 1u) << logText();
    // A wrong index must not fall back to another player: both stay hidden.
    EXPECT_FALSE(shown(scene().players[0]));
    EXPECT_FALSE(shown(scene().players[1]));
    EXPECT_TRUE(shown(scene().content[2])) << "the level starts all the same";
  }
}

TEST_F(LevelStartTest, ItemsTakeTheirPointsAndOneWithoutObjectIsSkipped) {
  // The item without an object sits in the middle of the list, so the last item shows that the
  // loop skips the gap and goes on.
  prepare({.itemWithoutObject = true, .adjust = {}});
  startLevel(3);
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE("item " + std::to_string(k));
    // Rotation is compared as well as position, since an item takes both from its point.
    EXPECT_TRUE(near(scene().items[k]->position(), scene().itemPoints[k]->position()));
    EXPECT_TRUE(sameRotation(scene().items[k]->rotation(), scene().itemPoints[k]->rotation()));
  }
  EXPECT_EQ(countLines("No Item(s) object assigned in the inspector"), 1u) << logText();
}

TEST_F(LevelStartTest, ItemsAreLeftAloneUnlessTheLevelUsesThem) {
  // Switched off, the listed items are ignored without a word. Switched on with an empty list, the
  // level writes one line. In both cases the item stays at the origin.
  const struct {
    std::string name;
    bool enable;
    bool empty;
    std::size_t lines;
  } cases[] = {
      {"items off", false, false, 0},
      {"items on, none listed", true, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    const bool enable = c.enable;
    const bool empty = c.empty;
    prepare({.adjust = [enable, empty](LevelScene& s) {
      LevelInformation& third = s.controller->levelInformation[2];
      third.enableLevelItems = enable;
      if (empty)
        third.levelItems.clear();
    }});
    startLevel(3);
    EXPECT_EQ(countLines("No Item(s) to spawn"), c.lines);
    EXPECT_TRUE(near(scene().items[0]->position(), platform::Vec3(0.0f)));
  }
}

TEST_F(LevelStartTest, MissingSoundsAreAnOrdinaryLine) {
  // A default `Sounds` has no handles, so the start has to cope with all of them missing.
  prepare({.adjust = [](LevelScene& s) { s.controller->sounds = Sounds{}; }});
  startLevel(1);
  ASSERT_EQ(countLines("Sounds are not assigned in inspector"), 1u);
  EXPECT_EQ(log().countErrors(), 0u) << logText();
}

TEST_F(LevelStartTest, FreePlaySkipsTheLevelButShowsThePlayer) {
  // Set before the start, because the start itself decides whether the level steps run.
  run().freePlay = true;
  startLevel(1);
  runFrames(1);
  EXPECT_TRUE(shown(scene().players[0]));
  for (const auto& content : scene().content)
    EXPECT_TRUE(content && !content->activeSelf()) << "no level is activated or destroyed";
  EXPECT_FALSE(controller().isScheduled("LevelTimer"));
  EXPECT_EQ(textOf(scene().instructionText), "");
  // The missing line shows that the objectives step was not entered at all, unlike in level 2,
  // where it runs and finds none.
  EXPECT_EQ(countLines("No Level Objectives have been defined in the inspector !"), 0u);
  EXPECT_EQ(log().countErrors(), 0u) << logText();
}

// Opened without the menus the scene plays its own start; a level it does not have starts none
// of the level steps, so nothing reads outside the level list.
TEST_F(LevelStartTest, ASceneOpenedDirectlyPlaysItsOwnStart) {
  // Level 0 is what an unconfigured scene has, and `kLevels + 1` is 4, one past the last. Both are
  // out of range, so no level is played.
  const struct {
    std::string name;
    int level;
    int player;
    bool levelPlayed;
  } cases[] = {
      {"nothing configured", 0, 0, false},
      {"level 3 with player 1", 3, 1, true},
      {"a level the scene lacks", kLevels + 1, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    const int level = c.level;
    const int player = c.player;
    prepare({.adjust = [level, player](LevelScene& s) {
      s.controller->levelDebugging.levelNumber = level;
      s.controller->levelDebugging.playerNumber = player;
    }});
    // Loads the scene directly instead of through `startLevel`, so no level has been chosen and
    // the controller turns to its own debugging values.
    load(kGamePlay);
    runFrames(1);
    EXPECT_EQ(controller().currentLevel, c.level);
    EXPECT_EQ(countLines("No level was chosen in the menus; playing the scene's own start: level " +
                         std::to_string(c.level) + ", player " + std::to_string(c.player)),
              1u)
        << logText();
    // The player appears even when the level is out of range; choosing the player does not depend
    // on the level.
    EXPECT_TRUE(shown(scene().players[static_cast<std::size_t>(c.player)]));
    EXPECT_EQ(countLines("Level Number not assigned within range"), c.levelPlayed ? 0u : 1u);
    if (c.levelPlayed) {
      EXPECT_TRUE(shown(scene().content[2]));
      EXPECT_EQ(textOf(scene().instructionText), "Find the pilot");
      // The checks that follow hold just for a start without a level.
      continue;
    }
    for (const auto& content : scene().content)
      EXPECT_TRUE(content) << "no level's content is destroyed";
    EXPECT_EQ(run().objectives, 0);
    EXPECT_FALSE(controller().isScheduled("LevelTimer"));
    EXPECT_EQ(log().countErrors(), 1u) << logText();

    // Nothing is played, so nothing can be won or lost.
    run().TaskComplete();
    run().GameLoose(0);
    // 5.5 seconds are more than the 2.5 to a failed dialog and the 2 more to the freeze, so
    // neither can still be pending.
    runUntil(kFailDialogSeconds + 3.0);
    EXPECT_FALSE(shown(scene().levelComplete));
    EXPECT_FALSE(shown(scene().levelFail));
    EXPECT_EQ(engine().time().scale(), 1.0f);
  }
}

// The panel registers itself when it is created; the controller applies the saved settings at
// its start, when every component of the scene exists, so the build order does not matter.
TEST_F(LevelStartTest, ASettingsPanelInTheSceneIsFoundWhicheverComesFirst) {
  for (PanelPlace place : {PanelPlace::BeforeController, PanelPlace::AfterController}) {
    SCOPED_TRACE(place == PanelPlace::BeforeController ? "panel first" : "controller first");
    restart();
    // The record is created after `restart()` and before the start, which reads it.
    Nyx_SaveData& saved = Nyx_SaveData::Instance().emplace();
    saved.castShadowEnable = false;
    saved.treeEnable = false;
    saved.windEnable = true;
    // These are positions in lists of choices, not sizes: detail 1 gives 1024, texture 0 gives 512
    // and material 2 gives the legacy specular kind.
    saved.detailResolution = 1;
    saved.textureResolution = 0;
    saved.materialType = 2;
    // Marks the run as loaded already, so the start keeps the record prepared here instead of
    // loading the save file.
    run().initialized = true;
    prepare({.panel = place, .adjust = {}});
    startLevel(3);
    const platform::Terrain& terrain = *scene().terrain;
    EXPECT_FALSE(terrain.castShadows());
    EXPECT_FALSE(terrain.drawTreesAndFoliage());
    EXPECT_TRUE(shown(scene().wind));
    EXPECT_EQ(terrain.detailResolution(), 1024);
    EXPECT_EQ(terrain.detailResolutionPerPatch(), 8);
    EXPECT_EQ(terrain.baseMapResolution(), 512);
    EXPECT_EQ(terrain.materialKind(), TerrainMaterialKind::LegacySpecular);
    // Exactly one pass, whichever of the two was created first.
    EXPECT_EQ(scene().panel->soundPasses, 1);
  }
}

TEST_F(LevelStartTest, TerrainChoicesOutsideTheirListsLeaveTheTerrainAsItWas) {
  Nyx_SaveData& saved = Nyx_SaveData::Instance().emplace();
  // Values outside the lists at both ends. Material 3 is just past the last valid choice, as 2 is
  // still accepted.
  saved.detailResolution = 7;
  saved.textureResolution = -1;
  saved.materialType = 3;
  run().initialized = true;
  prepare({.panel = PanelPlace::AfterController, .adjust = {}});
  startLevel(3);
  // A new terrain supplies the expected values, so the test does not repeat the defaults as
  // numbers.
  const platform::Terrain untouched;
  EXPECT_EQ(scene().terrain->detailResolution(), untouched.detailResolution());
  EXPECT_EQ(scene().terrain->baseMapResolution(), untouched.baseMapResolution());
  EXPECT_EQ(scene().terrain->materialKind(), untouched.materialKind());
}

TEST_F(LevelStartTest, WithoutAPanelTheTerrainIsLeftAlone) {
  // With a panel this choice would switch the trees off. The default scene has none, so the saved
  // choices are not applied.
  Nyx_SaveData::Instance().emplace().treeEnable = false;
  run().initialized = true;
  startLevel(3);
  EXPECT_TRUE(scene().terrain->drawTreesAndFoliage());
  EXPECT_EQ(log().countErrors(), 0u) << logText();
}

// A level's ground may come with a scene loaded on top a frame later (a mission's battlefield):
// the choices reach its terrain when it arrives, and the sounds it brings get a second pass. A
// terrain that never comes is given up after a while, with one line.
TEST_F(LevelStartTest, ATerrainThatArrivesLaterGetsTheChoicesAndOneThatNeverDoesIsALine) {
  // Shared by both rounds: it must be missing when the terrain arrives and appear once when it
  // does not.
  const std::string_view noTerrain =
      "The terrain settings were not applied: the scene has no terrain";
  for (bool arrives : {true, false}) {
    SCOPED_TRACE(arrives ? "the terrain arrives" : "no terrain");
    restart();
    Nyx_SaveData& saved = Nyx_SaveData::Instance().emplace();
    saved.treeEnable = false;
    saved.materialType = 2;
    run().initialized = true;
    prepare({.panel = PanelPlace::BeforeController, .withTerrain = false, .adjust = {}});
    startLevel(3);
    EXPECT_EQ(scene().panel->soundPasses, 1) << "the sound pass does not wait";
    // Lets a few frames pass without a terrain, so the one created next is found by waiting and
    // not by the first look.
    runFrames(3);
    platform::Ref<platform::Terrain> late;
    if (arrives)
      late = engine().createObject("LateGround").addComponent<platform::Terrain>();
    // Half a second past the longest wait, so the line about giving up must have been written by
    // then.
    runUntil(kTerrainWaitSeconds + 0.5);
    if (arrives) {
      EXPECT_FALSE(late->drawTreesAndFoliage());
      EXPECT_EQ(late->materialKind(), TerrainMaterialKind::LegacySpecular);
    }
    EXPECT_EQ(countLines(noTerrain), arrives ? 0u : 1u);
    // The second pass belongs to the sounds that arrive with the ground; without a terrain the
    // first pass remains the only one.
    EXPECT_EQ(scene().panel->soundPasses, arrives ? 2 : 1);
  }
}

// ---- players switching ------------------------------------------------------------------------

TEST_F(LevelStartTest, SwitchingPlayersMovesTheControlsToTheNewOne) {
  for (bool deactivate : {true, false}) {
    SCOPED_TRACE(deactivate ? "previous deactivated" : "previous kept");
    restart();
    startLevel(3, 0);
    // The call goes through the run state, yet the controller does the work, and both must hold
    // the new index afterwards.
    run().SwitchPlayer(1, deactivate);
    EXPECT_EQ(shown(scene().players[0]), !deactivate);
    // The previous player loses its controls in either case; the flag decides just whether the
    // player itself stays visible.
    EXPECT_TRUE(controlsAre(scene().controls[0], false));
    EXPECT_TRUE(shown(scene().players[1]));
    EXPECT_TRUE(controlsAre(scene().controls[1], true));
    EXPECT_EQ(controller().currentPlayerIndex, 1);
    EXPECT_EQ(run().currentPlayerIndex, 1);
  }
}

TEST_F(LevelStartTest, SwitchingToAPlayerTheSceneLacksChangesNothing) {
  // 2 is one past the last player and -1 lies before the first.
  for (int index : {kPlayers, -1}) {
    SCOPED_TRACE("index " + std::to_string(index));
    restart();
    startLevel(3, 0);
    // Asks to deactivate the previous player, so the test fails if that happens before the new
    // index has been checked.
    run().SwitchPlayer(index, true);
    EXPECT_EQ(countLines("Player at index #" + std::to_string(index) + " does not exist."), 1u);
    EXPECT_TRUE(shown(scene().players[0]));
    EXPECT_TRUE(controlsAre(scene().controls[0], true));
    EXPECT_EQ(controller().currentPlayerIndex, 0);
    EXPECT_EQ(run().currentPlayerIndex, 0);
  }
}

// ---- objectives -------------------------------------------------------------------------------

TEST_F(LevelStartTest, ObjectivesOpenOneAfterAnother) {
  startLevel(3);
  EXPECT_TRUE(shown(scene().targets[0]));
  EXPECT_FALSE(shown(scene().targets[1]));
  // `finishCount` goes up as objectives are opened while `run().objectives` goes down as they are
  // reported: 1 and 2 here, then 2 and 1 after the first report.
  EXPECT_EQ(controller().finishCount, 1);

  run().TaskComplete();
  EXPECT_FALSE(shown(scene().targets[0]));
  EXPECT_TRUE(shown(scene().targets[1]));
  EXPECT_EQ(textOf(scene().instructionText), "Signal the helicopter");
  EXPECT_EQ(controller().finishCount, 2);
  EXPECT_EQ(run().objectives, 1);
  EXPECT_EQ(controller().levelDebugging.objectivesLeft, 1);
  EXPECT_FALSE(controller().levelWon());

  // The second report brings the count to 0, and that wins the level.
  run().TaskComplete();
  EXPECT_FALSE(shown(scene().targets[1]));
  EXPECT_EQ(run().objectives, 0);
  EXPECT_TRUE(controller().levelWon());
}

TEST_F(LevelStartTest, AnObjectiveWithoutInstructionHoldsTheProgression) {
  prepare({.adjust = [](LevelScene& s) {
    // Clears the text of the first objective, which the controller needs before it moves on to the
    // next.
    s.controller->levelInformation[2].levelObjectives[0].objectiveInstruction.clear();
  }});
  startLevel(3);
  constexpr std::string_view kLine = "No Instruction Text have been assigned in the inspector !";
  EXPECT_EQ(countLines(kLine), 1u);
  // The report lowers the open count from 2 to 1, but `finishCount` is still 0, so the same
  // objective is tried again and the second target stays hidden.
  run().TaskComplete();
  EXPECT_EQ(countLines(kLine), 2u) << "reported each time it is opened";
  EXPECT_EQ(controller().finishCount, 0);
  EXPECT_TRUE(shown(scene().targets[0]));
  EXPECT_FALSE(shown(scene().targets[1]));
  EXPECT_EQ(run().objectives, 1);
}

}  // namespace
}  // namespace game::test
