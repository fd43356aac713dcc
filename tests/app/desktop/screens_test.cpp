// Every screen of the game as a player reaches it, compared with its golden picture: the splash,
// the main menu it gives way to, the settings panel opened over the menu with a click, a mission
// screen and a shop (started as `--scene` starts them), and a mission: the drop under its canopy,
// the landing and a shot that hits.

#include <SDL.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ai/enemy.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/fade/scene_fade.hpp"
#include "platform/kit/player_body.hpp"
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

class ScreenWalkTest : public WindowTest {
 protected:
  bool shown(const char* name) {
    platform::SceneObject* o = engine().find(name);
    return o != nullptr && o->activeInHierarchy();
  }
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
// shop's continue and the loading screen, then the drop from the helicopter with the parachute
// opened by a click (the canopy over the skydiver), the player standing on the battlefield with
// the enemies coming, and a shot at the nearest of them (its flash at the muzzle, the hit marker).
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
  // The intro in quarter seconds of game time (the physics still steps at its own rate) until
  // the jump, and the parachute opened once the fade has lifted.
  const auto quarters = [this](int n, const char* dumpAs) {
    for (int i = 0; i < n; ++i) {
      session().frame(0.25);
      if (const char* dump = std::getenv("PARADROP_DUMP_MISSION"); dump && i % 4 == 0) {
        std::string error;
        writePng(std::string(dump) + "/" + dumpAs + std::to_string(i) + ".png", picture(), error);
      }
    }
  };
  for (int i = 0; i < 160 && !shown("BtnOpenParachute"); ++i)
    quarters(1, "intro");
  ASSERT_TRUE(shown("BtnOpenParachute")) << "no jump";
  quarters(8, "fall");
  click(pixelCentreOf("BtnOpenParachute"));
  quarters(8, "canopy");
  frames(2);
  expectMatchesGolden(picture(), "mission_drop");
  quarters(12, "steering");

  // Down to the ground: the player takes over where the skydiver came down.
  for (int i = 0; i < 240 && !shown("Player"); ++i)
    quarters(1, "landing");
  ASSERT_TRUE(shown("Player")) << "the drop never landed";
  quarters(8, "landed");
  frames(2);
  expectMatchesGolden(picture(), "mission_in_progress");

  // The nearest soldier stood in front of the player, and a click of the captured mouse.
  platform::SceneObject* player = engine().find("Player");
  platform::Enemy* nearest = nullptr;
  for (platform::Enemy* enemy : engine().findComponents<platform::Enemy>()) {
    if (!nearest || platform::distance(enemy->object().position(), player->position()) <
                        platform::distance(nearest->object().position(), player->position()))
      nearest = enemy;
  }
  ASSERT_NE(nearest, nullptr) << "no soldier came";
  auto* body = player->getComponent<platform::PlayerBody>();
  const platform::Vec3 ahead = player->forward();
  nearest->object().setPosition(player->position() + ahead * 7.0f - platform::Vec3(0, 0.95f, 0));
  nearest->object().setEulerAngles(platform::Vec3(0.0f, body->yaw() + 180.0f, 0.0f));
  body->setLook(body->yaw(), -3.0f);
  frames(1);
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.state = SDL_PRESSED;
  down.button.x = kWidth / 2;
  down.button.y = kHeight / 2;
  push(down);
  frames(2);
  expectMatchesGolden(picture(), "mission_fight");
}

}  // namespace
}  // namespace app::test
