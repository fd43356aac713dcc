// The autopilot on the real game, in-process: the whole catalogue on a fresh data folder, the
// bot starting at the splash screen. It wins the first mission of every mode, and in the shops
// it buys what its coins cover, guns first.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/autopilot/autopilot.hpp"
#include "core/nyx_game_manager.hpp"
#include "core/nyx_save_data.hpp"
#include "core/preferences.hpp"
#include "menus/nyx_level_selection.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "scenes/catalogue.hpp"
#include "tests/support/fresh_engine.hpp"
#include "tests/support/scene_checks.hpp"

namespace {

struct Game {
  Game() {
    scenes::registerAll(fresh.engine);
    EXPECT_TRUE(fresh.engine.scenes().loadImmediately(scenes::kFirstScene));
  }
  platform::Engine& engine() { return fresh.engine; }
  // Runs frames while `more` holds and the bot is not done, at most `seconds` of unscaled time.
  template <class More>
  void run(app::Autopilot& pilot, double seconds, More more) {
    while (more() && engine().time().unscaledTime() < seconds && pilot.beforeFrame())
      engine().runFrame();
  }
  std::string activeScene() { return engine().scenes().activeSceneName(); }

  platform::test::FreshEngine fresh;
  std::ostringstream out;
  std::ostringstream err;
};

class AutopilotGame : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotGame, WinsTheFirstMissionOfTheModeFromTheSplashScreen) {
  const int mode = GetParam();
  Game game;
  app::AutopilotOptions options;
  options.mode = mode;
  options.missions = 1;
  options.screenSeconds = 30.0;
  app::Autopilot pilot(game.engine(), options, game.out, game.err);
  game.run(pilot, 1200.0, [] { return true; });

  ASSERT_TRUE(pilot.finished()) << game.err.str() << platform::test::logText(game.engine().log());
  EXPECT_EQ(pilot.exitCode(), 0) << game.err.str();
  ASSERT_EQ(pilot.results().size(), 1u);
  const app::MissionResult& r = pilot.results()[0];
  EXPECT_TRUE(r.won);
  EXPECT_EQ(r.mode, mode);
  EXPECT_EQ(r.level, 1);
  EXPECT_GT(r.kills, 0);
  EXPECT_GT(r.coins, 0) << "a won mission pays";
  EXPECT_EQ(game.out.str(), app::missionLine(r) + "\ncampaign: won 1 of 1 missions\n");
  EXPECT_TRUE(game.err.str().empty()) << game.err.str();
  // The game's own record agrees: the mode's second mission is open now.
  EXPECT_EQ(game::Nyx_LevelSelection::ModeNum(), mode - 1);
  EXPECT_EQ(game::Preferences::Instance()->Coins(), 50 + r.coins)
      << "the first-run gift and the pay";
}

INSTANTIATE_TEST_SUITE_P(EveryMode, AutopilotGame, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& mode) { return "Mode" + std::to_string(mode.param); });

TEST(AutopilotShops, GunsComeFirstAndTheBestByItsBarsIsTaken) {
  Game game;
  // A rich player: every gun is within reach (5 prices, 2,850 coins), and then a soldier.
  game::Preferences::Instance()->Coins(3000);
  app::AutopilotOptions options;
  options.mode = 2;
  options.missions = 1;
  options.screenSeconds = 30.0;
  app::Autopilot pilot(game.engine(), options, game.out, game.err);
  game.run(pilot, 120.0, [&] { return game.activeScene() != "LoadingScene"; });
  ASSERT_EQ(game.activeScene(), "LoadingScene") << game.err.str();

  auto& prefs = *game::Preferences::Instance();
  EXPECT_EQ(prefs.Gun1Unlock() + prefs.Gun2Unlock() + prefs.Gun3Unlock() + prefs.Gun4Unlock(), 4);
  EXPECT_EQ(prefs.GunId(), 4) << "the sniper's damage and accuracy bars add up to the most";
  EXPECT_EQ(prefs.Coins(), 3000 + 50 - 150 - 400 - 800 - 1500)
      << "the soldiers wait: the roster comes before the first look at the guns";
  EXPECT_EQ(game::Nyx_GameManager::Instance().currentPlayerIndex, 0);
  EXPECT_EQ(game::Nyx_GameManager::Instance().currentLevel, 1);
}

}  // namespace
