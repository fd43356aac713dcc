// Every screen of the game as a player reaches it, by clicking, compared with its golden picture:
// the splash, the first launch's gift, the main menu and its settings, store and exit dialog, the
// character shop with an item picked, the mode screen, the cash screen, a mission screen, the
// roster with a locked soldier picked, the gun shop and the loading screen; then a mission from
// the main menu: the helicopter intro, the drop and its canopy, the fight, a shot that hits and
// the pause over it.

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
  // Whether the named object is shown now.
  bool shown(const char* name) {
    platform::SceneObject* o = engine().find(name);
    return o != nullptr && o->activeInHierarchy();
  }

  // One step of a walk: a click on a widget (none for a look only), the scene it leads to, the
  // frames to wait there (what the click set going ends: a pop-in, a gift's coins flying for
  // 3.5 s) and the golden of what the player sees then (none to look at nothing).
  struct Step {
    const char* click;
    const char* restsOn;
    int wait;
    const char* golden;
  };
  // The pointer to the window's top left corner, over nothing: what the pictures show hovered
  // does not hang on where the display's own pointer happens to rest.
  static void restPointer() {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 1;
    e.motion.y = 1;
    push(e);
  }
  void walk(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      if (s.click)
        click(pixelCentreOf(s.click));
      restPointer();
      ASSERT_TRUE(settleOn(s.restsOn)) << "after " << (s.click ? s.click : "nothing")
                                       << ", still on " << engine().scenes().activeSceneName();
      frames(s.wait);
      if (s.golden)
        expectMatchesGolden(picture(), s.golden);
    }
  }
};

TEST_F(ScreenWalkTest, EveryScreenLooksAsItDid) {
  scenes::registerAll(engine());
  ASSERT_TRUE(engine().scenes().loadImmediately("SplashScreen"));
  walk({{nullptr, "SplashScreen", 30, "splash"},
        // The splash hands over to the main menu by itself, where the first launch's gift waits.
        {nullptr, "MainMenu", 60, "gift_message"},
        {"BtnOk", "MainMenu", 240, "main_menu"},
        {"BtnSettings", "MainMenu", 30, "settings_panel"},
        // Low on the panel, the frame rate's list opens upward, clear of CLOSE.
        {"FrameRate", "MainMenu", 10, "settings_list"},
        {"FrameRate", "MainMenu", 5, nullptr},
        {"BtnCloseSettings", "MainMenu", 30, nullptr},
        {"BtnStore", "MainMenu", 30, "store_panel"},
        {"BtnCloseStore", "MainMenu", 10, nullptr},
        {"BtnQuit", "MainMenu", 45, "exit_dialog"},
        {"BtnExitNo", "MainMenu", 10, nullptr},
        {"BtnCharacters", "CharacterSelection", 45, "character_shop"},
        {"Item2", "CharacterSelection", 45, "character_shop_item"},
        {"BtnBack", "MainMenu", 10, nullptr},
        {"BtnPlay", "ModeSelection", 20, "mode_selection"},
        {"BtnCash", "LevelSelection", 20, "cash_screen"},
        {"BtnBack", "ModeSelection", 10, nullptr},
        {"2", "SelectionSimple", 20, "mission_screen"},
        {"1", "PlayerSelection", 45, "roster"},
        {"Select3", "PlayerSelection", 90, "roster_locked"},
        {"Select0", "PlayerSelection", 90, nullptr},
        {"BtnPlay", "GunSelection", 45, "gun_shop"},
        {"BtnContinue", "LoadingScene", 20, "loading"}});
}

// Into a mission the way a player goes, from the main menu: a mode, its first mission, the
// roster's play, the gun shop's continue and the loading screen; then the helicopter intro, the
// drop, the player on the battlefield with the enemies coming, and the pause over it.
TEST_F(ScreenWalkTest, AMissionLooksAsItDid) {
  scenes::registerAll(engine());
  ASSERT_TRUE(engine().scenes().loadImmediately("MainMenu"));
  walk({{nullptr, "MainMenu", 60, nullptr},
        {"BtnOk", "MainMenu", 240, nullptr},
        {"BtnPlay", "ModeSelection", 10, nullptr},
        {"2", "SelectionSimple", 10, nullptr},
        {"1", "PlayerSelection", 10, nullptr},
        {"BtnPlay", "GunSelection", 10, nullptr},
        {"BtnContinue", "GamePlay", 0, nullptr}});
  // In quarter seconds of game time (the physics still steps at its own rate): the flight, the
  // jump, the fall and the landing take about half a minute.
  int quarter = 0;
  auto play = [&](int until) {
    for (; quarter < until; ++quarter) {
      session().frame(0.25);
      if (const char* dump = std::getenv("PARADROP_DUMP_MISSION"); dump && quarter % 20 == 0) {
        std::string error;
        writePng(std::string(dump) + "/mission" + std::to_string(quarter) + ".png", picture(),
                 error);
      }
    }
    frames(2);
  };
  restPointer();
  play(40);
  expectMatchesGolden(picture(), "intro");
  for (int i = 0; i < 200 && !shown("BtnOpenParachute"); ++i)
    play(quarter + 1);
  ASSERT_TRUE(shown("BtnOpenParachute")) << "the drop never came";
  // Once the fade into the fall has lifted.
  play(quarter + 20);
  expectMatchesGolden(picture(), "drop");
  // The parachute opened by a click: the canopy over the skydiver.
  click(pixelCentreOf("BtnOpenParachute"));
  restPointer();
  play(quarter + 8);
  expectMatchesGolden(picture(), "mission_drop");
  // Down to the ground: the player takes over where the skydiver came down.
  for (int i = 0; i < 240 && !shown("Player"); ++i)
    play(quarter + 1);
  ASSERT_TRUE(shown("Player")) << "the drop never landed";
  play(quarter + 8);
  expectMatchesGolden(picture(), "mission_in_progress");

  // The nearest soldier stood in front of the player, and a click of the captured mouse: the
  // flash at the muzzle and the hit marker.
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
  for (const bool down : {true, false}) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = kWidth / 2;
    e.button.y = kHeight / 2;
    push(e);
    frames(2);
    if (down)
      expectMatchesGolden(picture(), "mission_fight");
  }
  // The pointer steers the view: the pause is its key.
  for (const bool down : {true, false}) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = SDLK_p;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    push(e);
    frames(1);
  }
  restPointer();
  frames(30);
  expectMatchesGolden(picture(), "pause_menu");
}

}  // namespace
}  // namespace app::test
