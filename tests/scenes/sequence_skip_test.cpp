// SKIP over the story, the helicopter intro and the drop, as a player uses it through the driver:
// a skipped sequence leaves the mission exactly as the whole sequence would (the player at the
// start point and in control, the display and the spawning handed over, the mission's clock
// running, the save and the preferences as they were), whether it is skipped in the helicopter
// or on the way down, by the button or by Escape or a pad's Start; a lost focus still pauses;
// and a mission played again starts at the jump, without the story.

#include <gtest/gtest.h>

#include <string>

#include "cinematics/camera_position.hpp"
#include "mission/enemy_spawner.hpp"
#include "mission/parachut_system.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/kit/player_health.hpp"
#include "platform/ui/control_group.hpp"
#include "scenes/gameplay/mission_controls.hpp"
#include "scenes/gameplay/sequence_skip.hpp"
#include "tests/scenes/into_mission.hpp"

namespace scenes::test {
namespace {

using platform::FindMode;
using platform::Vec3;

// What a player (and the save) can tell of a mission just after its opening sequence.
struct Opening {
  bool playerShown = false;
  Vec3 playerAt{0.0f};
  float playerYaw = 0.0f;
  bool inControl = false;
  float displayAlpha = 0.0f;
  bool displayTouchable = false;
  bool spawningShown = false;
  bool spawning = false;  // a soldier is on its way, or all have come
  bool helicopterShown = true;
  bool skydiverShown = true;
  bool parachuteButton = true;
  bool fenceShown = false;
  bool messageShown = true;
  bool skipShown = true;
  bool playing = false;  // game time and sound run
  Json save;
  Json prefs;
};

bool shownObject(platform::Engine& engine, const char* name) {
  const platform::SceneObject* o = engine.find(name, FindMode::IncludeInactive);
  return o != nullptr && o->activeInHierarchy();
}

Opening openingOf(GameSession& game) {
  platform::Engine& engine = game.fresh.engine;
  Opening o;
  if (platform::SceneObject* player = engine.find("Player", FindMode::IncludeInactive)) {
    o.playerShown = player->activeInHierarchy();
    o.playerAt = player->position();
    o.playerYaw = player->eulerAngles().y;
  }
  if (const auto* controls = engine.findComponent<MissionControls>())
    o.inControl = controls->playerInControl();
  if (platform::SceneObject* hud = engine.find("PnGamePlay", FindMode::IncludeInactive)) {
    const platform::GroupState display = platform::groupStateOf(*hud);
    o.displayAlpha = display.alpha;
    o.displayTouchable = display.touchable;
  }
  o.spawningShown = shownObject(engine, "SpawnPointScript");
  if (const auto* spawner = engine.findComponent<game::EnemySpawner>(FindMode::IncludeInactive))
    o.spawning = spawner->isScheduled("SpawnEnemy") || spawner->i >= spawner->noOfEnemies;
  o.helicopterShown = shownObject(engine, "Helicopter");
  o.skydiverShown = shownObject(engine, "Diver0");
  o.parachuteButton = engine.find("BtnOpenParachute", FindMode::IncludeInactive) != nullptr;
  o.fenceShown = shownObject(engine, "FenceEnvironment");
  o.messageShown = shownObject(engine, "RuntimeInst");
  o.skipShown = shownObject(engine, "BtnSkip");
  o.playing = engine.time().scale() == 1.0f && !engine.system<platform::Audio>().paused();
  o.save = game.save();
  o.prefs = game.ask({{"cmd", "prefs"}})["prefs"];
  return o;
}

void expectSameOpening(const Opening& whole, const Opening& skipped, const std::string& how) {
  SCOPED_TRACE(how);
  EXPECT_TRUE(skipped.playerShown);
  EXPECT_EQ(skipped.playerShown, whole.playerShown);
  EXPECT_NEAR(skipped.playerAt.x, whole.playerAt.x, 0.05f) << "at the start point";
  EXPECT_NEAR(skipped.playerAt.y, whole.playerAt.y, 0.05f);
  EXPECT_NEAR(skipped.playerAt.z, whole.playerAt.z, 0.05f);
  EXPECT_NEAR(skipped.playerYaw, whole.playerYaw, 0.01f);
  EXPECT_TRUE(skipped.inControl);
  EXPECT_EQ(skipped.inControl, whole.inControl);
  EXPECT_EQ(skipped.displayAlpha, 1.0f);
  EXPECT_EQ(skipped.displayAlpha, whole.displayAlpha);
  EXPECT_EQ(skipped.displayTouchable, whole.displayTouchable);
  EXPECT_TRUE(skipped.spawningShown);
  EXPECT_EQ(skipped.spawningShown, whole.spawningShown);
  EXPECT_TRUE(skipped.spawning);
  EXPECT_EQ(skipped.spawning, whole.spawning);
  EXPECT_FALSE(skipped.helicopterShown);
  EXPECT_EQ(skipped.helicopterShown, whole.helicopterShown);
  EXPECT_EQ(skipped.skydiverShown, whole.skydiverShown);
  EXPECT_FALSE(skipped.parachuteButton) << "the parachute button is gone";
  EXPECT_EQ(skipped.parachuteButton, whole.parachuteButton);
  EXPECT_TRUE(skipped.fenceShown);
  EXPECT_EQ(skipped.fenceShown, whole.fenceShown);
  EXPECT_EQ(skipped.messageShown, whole.messageShown);
  EXPECT_FALSE(skipped.skipShown);
  EXPECT_EQ(skipped.skipShown, whole.skipShown);
  EXPECT_TRUE(skipped.playing);
  EXPECT_EQ(skipped.playing, whole.playing);
  EXPECT_EQ(skipped.save, whole.save) << "the save holds the same";
  EXPECT_EQ(skipped.prefs, whole.prefs);
}

// A key as a keyboard or a pad gives it: down for a frame, then up.
void key(GameSession& game, const char* name) {
  game.ask({{"cmd", "input"}, {name, true}});
  game.step(1.0 / 60.0);
  game.ask({{"cmd", "input"}, {name, false}});
  game.step(1.0 / 60.0);
}

// The bomb mode's first mission (it runs against the clock) through the menus, the whole drop
// without a touch: the parachute opens itself low down and nobody steers.
Opening wholeDrop() {
  GameSession game;
  intoMission(game, 3);
  platform::Engine& engine = game.fresh.engine;
  for (int f = 0; f < 60 * 90; ++f) {
    const auto* chute = engine.findComponent<game::Parachut_system>(FindMode::IncludeInactive);
    if (shownObject(engine, "Player") && chute && chute->handedOver())
      break;
    game.step(1.0 / 60.0);
  }
  return openingOf(game);
}

TEST(SequenceSkip, SkippingTheIntroOrTheDropLeavesWhatTheWholeDropLeaves) {
  const Opening whole = wholeDrop();
  ASSERT_TRUE(whole.playerShown) << "the drop never landed";
  struct Case {
    const char* how;
    double after;      // seconds into the mission
    const char* with;  // "press", or the input button that skips
  };
  for (const Case& c :
       {Case{"SKIP in the helicopter", 5.0, "press"}, Case{"Escape on the way down", 26.0, "back"},
        Case{"a pad's Start on the way down", 27.0, "pause"}}) {
    GameSession game;
    ASSERT_NO_FATAL_FAILURE(intoMission(game, 3));
    game.step(c.after);
    ASSERT_TRUE(game.interactable("BtnSkip")) << c.how;
    const std::string clock = game.text("TimerText");
    if (std::string(c.with) == "press")
      game.press("BtnSkip");
    else
      key(game, c.with);
    expectSameOpening(whole, openingOf(game), c.how);
    EXPECT_FALSE(game.interactable("BtnPause") && game.fresh.engine.time().scale() == 0.0f)
        << c.how << ": the key skipped, it did not pause";
    // The mission's clock kept its time from the first frame, and runs on.
    game.step(2.0);
    EXPECT_NE(game.text("TimerText"), clock) << c.how;
    EXPECT_EQ(game.fresh.engine.time().scale(), 1.0f) << c.how;
    EXPECT_EQ(game.allErrors(), std::vector<std::string>{}) << c.how;
  }
}

TEST(SequenceSkip, TheStorySkippedHandsOverAsItsEndDoes) {
  // The whole story: the tutorial comes with the hand-over.
  GameSession whole;
  ASSERT_NO_FATAL_FAILURE(intoMission(whole, 1));
  platform::Engine& engine = whole.fresh.engine;
  for (int f = 0; f < 60 * 40 && !shownObject(engine, "Tutorial"); ++f)
    whole.step(1.0 / 60.0);
  ASSERT_TRUE(shownObject(engine, "Tutorial"));
  whole.step(1.0 / 60.0);
  const Opening told = openingOf(whole);

  GameSession skipped;
  ASSERT_NO_FATAL_FAILURE(intoMission(skipped, 1));
  skipped.step(3.0);
  key(skipped, "back");
  const Opening cut = openingOf(skipped);
  EXPECT_TRUE(shownObject(skipped.fresh.engine, "Tutorial")) << "the tutorial starts";
  EXPECT_FALSE(shownObject(skipped.fresh.engine, "Cutscene"));
  EXPECT_FALSE(shownObject(skipped.fresh.engine, "CutsceneCam"));
  EXPECT_TRUE(cut.playerShown && cut.inControl);
  EXPECT_NEAR(cut.playerAt.x, told.playerAt.x, 0.05f);
  EXPECT_NEAR(cut.playerAt.z, told.playerAt.z, 0.05f);
  EXPECT_EQ(cut.displayAlpha, told.displayAlpha);
  EXPECT_TRUE(cut.spawningShown && told.spawningShown);
  EXPECT_EQ(cut.spawning, told.spawning);
  EXPECT_EQ(cut.skipShown, told.skipShown);
  EXPECT_FALSE(cut.skipShown);
  EXPECT_EQ(cut.save, told.save);
  EXPECT_EQ(cut.prefs, told.prefs);
  // The tutorial's first line then comes as it would have.
  skipped.step(2.5);
  EXPECT_TRUE(shownObject(skipped.fresh.engine, "RuntimeInst")) << "the tutorial speaks";
  EXPECT_EQ(skipped.allErrors(), std::vector<std::string>{});
}

TEST(SequenceSkip, ALostFocusStillPausesTheDropAndOnTheGroundTheKeysPause) {
  GameSession game;
  ASSERT_NO_FATAL_FAILURE(intoMission(game, 2));
  game.step(4.0);
  game.ask({{"cmd", "input"}, {"focusLost", true}});
  game.step(0.1);
  EXPECT_EQ(game.fresh.engine.time().scale(), 0.0f) << "a lost focus pauses, it does not skip";
  EXPECT_TRUE(game.interactable("CanvasGame/PnPause/Box/BtnResume"));
  key(game, "back");
  EXPECT_EQ(game.fresh.engine.time().scale(), 1.0f) << "Escape resumes first";
  EXPECT_TRUE(game.interactable("BtnSkip"));
  key(game, "back");
  EXPECT_FALSE(game.interactable("BtnSkip")) << "then skips";
  // Once down, there is nothing to skip: the keys pause, and SKIP asked for says so.
  key(game, "back");
  EXPECT_EQ(game.fresh.engine.time().scale(), 0.0f);
  game.fresh.engine.findComponent<SequenceSkip>()->Skip();
  EXPECT_TRUE(contains(game.log(), "SequenceSkip: nothing is playing that could be skipped"));
}

TEST(SequenceSkip, AMissionPlayedAgainStartsAtTheJumpWithoutTheStory) {
  GameSession game;
  ASSERT_NO_FATAL_FAILURE(intoMission(game, 1));
  key(game, "back");  // past the story
  ASSERT_NO_FATAL_FAILURE(untilLanded(game));
  const Json save = game.save();
  hurt(*groundPlayer(game)->getComponent<platform::PlayerHealth>(), 10000.0f);
  for (int s = 0; s < 40 && !game.interactable("CanvasGame/PnGameOver/Box/BtnReplay"); ++s)
    game.step(0.25);
  game.press("CanvasGame/PnGameOver/Box/BtnReplay");
  game.step(0.2);
  ASSERT_EQ(game.active(), "LoadingScene");
  game.step(kLoadingSeconds);
  ASSERT_EQ(game.active(), "GamePlay");
  game.step(0.1);
  platform::Engine& engine = game.fresh.engine;
  EXPECT_EQ(engine.find("CutsceneDirector", FindMode::IncludeInactive), nullptr)
      << "no story the second time";
  const auto* intro = engine.findComponent<game::CameraPosition>(FindMode::IncludeInactive);
  ASSERT_NE(intro, nullptr) << "the drop instead";
  EXPECT_TRUE(intro->jumped()) << "from the jump";
  EXPECT_TRUE(shownObject(engine, "Diver0"));
  EXPECT_FALSE(shownObject(engine, "Helicopter"));
  EXPECT_TRUE(game.interactable("BtnOpenParachute"));
  EXPECT_TRUE(game.interactable("BtnSkip"));
  EXPECT_EQ(game.save(), save) << "the save is what a mission's start writes, nothing more";
  // And the drop lands as any other.
  ASSERT_NO_FATAL_FAILURE(untilLanded(game));
  EXPECT_EQ(game.allErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace scenes::test
