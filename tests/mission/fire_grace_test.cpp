// The enemies' fire at the start of a mission: held from the first frame, through a hidden
// spawner (the drop), and for three seconds of game time after the spawner shows (the player has
// control), then free.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/fire_grace.hpp"
#include "platform/ai/ai_targets.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "tests/support/fresh_engine.hpp"

namespace game::test {
namespace {

struct Opening {
  platform::test::FreshEngine fresh;
  platform::Engine& engine = fresh.engine;
  platform::SceneObject& spawning = engine.createObject("SpawnPointScript");
  FireGrace& grace = engine.createObject("FireGrace").addComponent<FireGrace>();

  bool held() { return engine.system<platform::AiTargets>().fireHeld(); }
  double now() { return engine.time().time(); }
  // Runs until the fire is free; the game time of that frame, or -1 if it is still held.
  double freeAt(double limit) {
    while (now() < limit) {
      engine.runFrame();
      if (!held())
        return now();
    }
    return -1.0;
  }
};

TEST(FireGrace, TheFireIsHeldUntilThePlayerHasHadControlForThreeSeconds) {
  struct Case {
    const char* what;
    double landing;  // when the spawner's object shows, in seconds of game time
  };
  for (const Case& c : {Case{"shown from the start", 0.0}, Case{"shown at the landing", 36.0}}) {
    SCOPED_TRACE(c.what);
    Opening o;
    o.grace.spawning = o.spawning;
    if (c.landing > 0.0) {
      // Hidden, as the intro hides it in its own start.
      o.spawning.setActive(false);
      o.engine.runFrame();
      EXPECT_TRUE(o.held()) << "held from the first frame, before any physics step";
      o.engine.runFor(c.landing);
      EXPECT_TRUE(o.held()) << "held all through the drop";
      o.spawning.setActive(true);
    }
    const double shown = o.now();
    const double free = o.freeAt(shown + 10.0);
    ASSERT_GT(free, 0.0) << "the fire is free in the end";
    EXPECT_GE(free - shown, 3.0);
    EXPECT_LT(free - shown, 3.0 + 2.5 / 60.0) << "and a frame or so after three seconds";
    EXPECT_FALSE(o.grace.holding());
    o.engine.runFor(5.0);
    EXPECT_FALSE(o.held()) << "it stays free";
  }
}

TEST(FireGrace, APauseStopsTheCountAndAMissingSpawnerCountsFromTheStart) {
  Opening paused;
  paused.grace.spawning = paused.spawning;
  paused.engine.runFor(1.0);
  paused.engine.time().setScale(0.0f);
  paused.engine.runFor(10.0);
  EXPECT_TRUE(paused.held()) << "no game time passed in the pause";
  paused.engine.time().setScale(1.0f);
  EXPECT_NEAR(paused.freeAt(60.0), 3.0, 2.5 / 60.0);

  Opening unset;
  EXPECT_NEAR(unset.freeAt(60.0), 3.0, 2.5 / 60.0);
  std::vector<std::string> errors;
  for (const platform::LogLine& line : unset.engine.log().lines()) {
    if (line.level == platform::LogLevel::Error)
      errors.push_back(line.text);
  }
  EXPECT_EQ(errors,
            std::vector<std::string>{
                "FireGrace.spawning is not set; the grace counts from the mission's start"});
}

}  // namespace
}  // namespace game::test
