// Every screen of the game as a player reaches it, compared with its golden picture: the splash,
// the main menu it gives way to, the settings panel opened over the menu with a click, a mission
// screen and a shop (started as `--scene` starts them).

#include <SDL.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/scene_manager.hpp"
#include "platform/fade/scene_fade.hpp"
#include "scenes/catalogue.hpp"
#include "tests/app/desktop/window_fixture.hpp"

namespace app::test {
namespace {

struct ScreenCase {
  const char* golden;
  const char* startScene;           // as --scene gives it
  const char* restsOn;              // the scene the player waits for
  std::vector<const char*> clicks;  // widgets clicked in turn, once the screen has settled
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
  *out << c.golden;
}

constexpr int kMissionQuarters = 160;

class ScreenWalkTest : public WindowTest {
 protected:
  // Frames until `scene` is the active scene and no fade is running, as a player waits for it.
  bool settleOn(const std::string& scene, int limit = 600) {
    auto* fade = engine().findSystem<platform::SceneFade>();
    for (int i = 0; i < limit; ++i) {
      if (engine().scenes().activeSceneName() == scene && !(fade && fade->isFading()))
        return true;
      frames(1);
    }
    return false;
  }
};

class ScreenTest : public ScreenWalkTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenTest, LooksAsItDid) {
  const ScreenCase& c = GetParam();
  scenes::registerAll(engine());
  ASSERT_TRUE(engine().scenes().loadImmediately(c.startScene));
  ASSERT_TRUE(settleOn(c.restsOn)) << "still on " << engine().scenes().activeSceneName();
  frames(30);
  // After each click, long enough for what it set going to end (the gift's coins fly for 3.5 s).
  for (const char* name : c.clicks) {
    click(pixelCentreOf(name));
    frames(240);
  }
  ASSERT_EQ(engine().scenes().activeSceneName(), c.restsOn);
  expectMatchesGolden(picture(), c.golden);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenTest,
    ::testing::Values(ScreenCase{"splash", "SplashScreen", "SplashScreen", {}},
                      // The splash hands over to the main menu by itself, where the first
                      // launch's gift waits to be taken.
                      ScreenCase{"main_menu", "SplashScreen", "MainMenu", {"BtnOk"}},
                      ScreenCase{
                          "settings_panel", "MainMenu", "MainMenu", {"BtnOk", "BtnSettings"}},
                      ScreenCase{"mission_screen", "SelectionSimple", "SelectionSimple", {}},
                      ScreenCase{"gun_shop", "GunSelection", "GunSelection", {}},
                      ScreenCase{"character_shop", "CharacterSelection", "CharacterSelection", {}},
                      ScreenCase{"roster", "PlayerSelection", "PlayerSelection", {}}),
    [](const ::testing::TestParamInfo<ScreenCase>& param) {
      std::string name = param.param.golden;
      std::erase(name, '_');
      return name;
    });

// Into a mission the way a player goes: a mode, its first mission, the roster's play, the gun
// shop's continue and the loading screen, then the drop from the helicopter, and the picture
// once the player stands on the battlefield with the enemies coming.
TEST_F(ScreenWalkTest, AMissionInProgressLooksAsItDid) {
  scenes::registerAll(engine());
  ASSERT_TRUE(engine().scenes().loadImmediately("ModeSelection"));
  const std::vector<std::pair<const char*, const char*>> steps = {{"2", "SelectionSimple"},
                                                                  {"1", "PlayerSelection"},
                                                                  {"BtnPlay", "GunSelection"},
                                                                  {"BtnContinue", "GamePlay"}};
  ASSERT_TRUE(settleOn("ModeSelection"));
  for (const auto& [widget, next] : steps) {
    frames(10);
    click(pixelCentreOf(widget));
    ASSERT_TRUE(settleOn(next)) << "after " << widget << ", still on "
                                << engine().scenes().activeSceneName();
  }
  // The intro in quarter seconds of game time (the physics still steps at its own rate): the
  // flight, the jump, the fall and the landing take about half a minute.
  for (int i = 0; i < kMissionQuarters; ++i) {
    session().frame(0.25);
    if (const char* dump = std::getenv("PARADROP_DUMP_MISSION"); dump && i % 20 == 0) {
      std::string error;
      writePng(std::string(dump) + "/mission" + std::to_string(i) + ".png", picture(), error);
    }
  }
  frames(2);
  expectMatchesGolden(picture(), "mission_in_progress");
}

}  // namespace
}  // namespace app::test
