// The play controls in a real window, from synthetic SDL events: the mouse captured while the game
// wants it (turning the view by the aim sensitivity, applied once; left fires and right aims
// wherever the hidden pointer is), shown again when it does not, let go with the window's focus
// and taken back by a click, and held Alt showing it; and a whole mission played as a new player
// plays it: the mouse turns the view without a button, the right button zooms, P and Escape pause
// and resume, a lost focus pauses, a click on RESUME brings the game and the capture back, and a
// finger holds FIRE.

#include <SDL.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/event_translator.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/fade/scene_fade.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/kit/player_body.hpp"
#include "scenes/catalogue.hpp"
#include "tests/app/desktop/window_fixture.hpp"

namespace app::test {
namespace {

using platform::InputButton;
using platform::Vec2;

class ControlsWindowTest : public WindowTest {
 protected:
  platform::Input& input() { return session().input(); }

  // One frame in which the game wants the pointer, as a mission's controls say it every frame.
  void wantedFrames(int n) {
    for (int i = 0; i < n; ++i) {
      input().wantPointerCaptured();
      frames(1);
    }
  }
  static void motion(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.x = 640;
    e.motion.y = 360;
    push(e);
  }
  static void mouse(Uint8 button, bool down, Vec2 px = {900.0f, 300.0f}) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(px.x);
    e.button.y = static_cast<int>(px.y);
    push(e);
  }
  static void key(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    push(e);
  }
  static void focus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
  }
};

class DemoControlsTest : public ControlsWindowTest {
 protected:
  void SetUp() override {
    ControlsWindowTest::SetUp();
    if (IsSkipped())
      return;
    scenes::registerAll(engine());
    ASSERT_TRUE(engine().scenes().loadImmediately("demo"));
    frames(2);
  }
};

TEST_F(DemoControlsTest, TheMouseTurnsTheViewOnlyWhileCapturedAndBySensitivityOnce) {
  input().setAimSensitivity(2.0f);
  // Nobody wants the pointer (a menu): moving the mouse turns nothing, and it shows.
  motion(40, 0);
  frames(1);
  EXPECT_EQ(input().look(), Vec2(0.0f));
  EXPECT_FALSE(session().events().captured());
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);

  wantedFrames(1);
  EXPECT_TRUE(session().events().captured());
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);
  input().wantPointerCaptured();
  motion(40, -20);
  frames(1);
  // 0.15 degrees a pixel, raw: the sensitivity is the game's to apply, once.
  EXPECT_NEAR(input().look().x, 6.0f, 1e-4f);
  EXPECT_NEAR(input().look().y, 3.0f, 1e-4f) << "moving the mouse up looks up";
  EXPECT_NEAR(input().aimedLook().x, 12.0f, 1e-4f);

  // The first frame nobody asks, the pointer shows again.
  frames(1);
  EXPECT_FALSE(session().events().captured());
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
}

TEST_F(DemoControlsTest, CapturedTheButtonsFireAndAimWhereverThePointerIs) {
  wantedFrames(1);
  // On the demo's Play button: captured, the click is a shot, not a press.
  const Vec2 play = pixelCentreOf("Play");
  input().wantPointerCaptured();
  mouse(SDL_BUTTON_LEFT, true, play);
  mouse(SDL_BUTTON_RIGHT, true, play);
  frames(1);
  EXPECT_TRUE(input().held(InputButton::Fire));
  EXPECT_TRUE(input().held(InputButton::Aim));
  EXPECT_FALSE(engine().log().contains("Demo: play pressed"));
  input().wantPointerCaptured();
  mouse(SDL_BUTTON_LEFT, false, play);
  mouse(SDL_BUTTON_RIGHT, false, play);
  frames(1);
  EXPECT_FALSE(input().held(InputButton::Fire));
  EXPECT_FALSE(input().held(InputButton::Aim));
}

TEST_F(DemoControlsTest, ALostFocusLetsGoOfEverythingAndAClickTakesThePointerBack) {
  wantedFrames(1);
  input().wantPointerCaptured();
  key(SDLK_w, true);
  mouse(SDL_BUTTON_LEFT, true);
  frames(1);
  ASSERT_TRUE(input().held(InputButton::Fire));
  ASSERT_GT(input().move().y, 0.0f);

  input().wantPointerCaptured();
  focus(false);
  frames(1);
  EXPECT_TRUE(input().focusLost()) << "the game hears of it (a mission pauses)";
  EXPECT_FALSE(input().held(InputButton::Fire));
  EXPECT_EQ(input().move(), Vec2(0.0f)) << "the W never comes up here";
  EXPECT_FALSE(session().events().captured());

  // Back in the window, still wanted: the pointer waits for a click, which only takes it back.
  input().wantPointerCaptured();
  focus(true);
  frames(1);
  EXPECT_FALSE(session().events().captured());
  input().wantPointerCaptured();
  mouse(SDL_BUTTON_LEFT, true);
  mouse(SDL_BUTTON_LEFT, false);
  frames(1);
  EXPECT_TRUE(session().events().captured());
  EXPECT_FALSE(input().pressed(InputButton::Fire)) << "coming back fires no shot";

  // Alt shows the pointer for as long as it is held.
  input().wantPointerCaptured();
  key(SDLK_LALT, true);
  frames(1);
  EXPECT_FALSE(session().events().captured());
  input().wantPointerCaptured();
  key(SDLK_LALT, false);
  frames(1);
  EXPECT_TRUE(session().events().captured());
}

// Into the simple mode's first mission as a player goes, the drop in quarter seconds, then play.
class MissionControlsTest : public ControlsWindowTest {
 protected:
  bool settleOn(const std::string& scene) {
    auto* fade = engine().findSystem<platform::SceneFade>();
    for (int i = 0; i < 600; ++i) {
      if (engine().scenes().activeSceneName() == scene && !(fade && fade->isFading()))
        return true;
      frames(1);
    }
    return false;
  }
  platform::PlayerBody* body() {
    for (platform::SceneObject* o : engine().findAllWithTag("Player")) {
      if (auto* b = o->getComponent<platform::PlayerBody>())
        return b;
    }
    return nullptr;
  }
  float timeScale() { return engine().time().scale(); }
  bool shown(const char* name) {
    platform::SceneObject* o = engine().find(name);
    return o != nullptr && o->activeInHierarchy();
  }
  void tap(SDL_Keycode code) {
    key(code, true);
    frames(1);
    key(code, false);
    frames(1);
  }
  // Through the menus into the simple mode's first mission, with clicks.
  void intoTheMission() {
    scenes::registerAll(engine());
    ASSERT_TRUE(engine().scenes().loadImmediately("ModeSelection"));
    ASSERT_TRUE(settleOn("ModeSelection"));
    for (const auto& [widget, next] :
         std::vector<std::pair<const char*, const char*>>{{"2", "SelectionSimple"},
                                                          {"1", "PlayerSelection"},
                                                          {"BtnPlay", "GunSelection"},
                                                          {"BtnContinue", "GamePlay"}}) {
      frames(10);
      EXPECT_FALSE(session().events().captured()) << "menus show the pointer";
      click(pixelCentreOf(widget));
      ASSERT_TRUE(settleOn(next)) << "after " << widget;
    }
  }
};

TEST_F(MissionControlsTest, ANewPlayersMissionWithTheMouseAndTheKeys) {
  ASSERT_NO_FATAL_FAILURE(intoTheMission());
  for (int i = 0; i < 160 && !shown("BtnFire"); ++i)
    session().frame(0.25);
  for (int i = 0; i < 200 && !session().events().captured(); ++i)
    session().frame(0.25);
  ASSERT_TRUE(session().events().captured()) << "landed, the player steers the view";
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);

  // The mouse alone turns the view, by 0.15 degrees a pixel at the default sensitivity.
  platform::PlayerBody* player = body();
  ASSERT_NE(player, nullptr);
  const float yaw = player->yaw();
  motion(100, 0);
  frames(2);
  EXPECT_NEAR(platform::wrapDegrees(player->yaw() - yaw), 15.0f, 0.01f);

  // The right button aims down the sights: the view narrows.
  auto* camera = player->view->getComponent<platform::Camera>();
  mouse(SDL_BUTTON_RIGHT, true);
  frames(30);
  EXPECT_GT(camera->zoom(), 1.2f);
  mouse(SDL_BUTTON_RIGHT, false);
  frames(30);
  EXPECT_FLOAT_EQ(camera->zoom(), 1.0f);

  // P pauses, the pointer shows for the menu; Escape resumes and captures it again.
  tap(SDLK_p);
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(shown("PnPause"));
  frames(1);
  EXPECT_FALSE(session().events().captured());
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
  tap(SDLK_ESCAPE);
  frames(1);
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_TRUE(session().events().captured());

  // Escape pauses too; a lost focus pauses; a click on RESUME plays on with the mouse captured.
  tap(SDLK_ESCAPE);
  EXPECT_EQ(timeScale(), 0.0f);
  tap(SDLK_ESCAPE);
  EXPECT_EQ(timeScale(), 1.0f);
  focus(false);
  frames(2);
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(shown("PnPause"));
  focus(true);
  frames(1);
  click(pixelCentreOf("BtnResume"));
  frames(2);  // the game plays on, and says in its next frame that it wants the pointer
  EXPECT_EQ(timeScale(), 1.0f);
  EXPECT_TRUE(session().events().captured());

  // A finger on FIRE holds the trigger while it stays.
  const Vec2 fire = pixelCentreOf("BtnFire");
  finger(SDL_FINGERDOWN, 5, fire);
  frames(1);
  EXPECT_TRUE(input().held(InputButton::Fire));
  finger(SDL_FINGERUP, 5, fire);
  frames(1);
  EXPECT_FALSE(input().held(InputButton::Fire));
}

// The drop with the keys and the mouse: a click opens the parachute, W steers the skydiver the way
// it faces, Escape skips the rest and the player is on the ground with the mouse captured, where
// Escape pauses again.
TEST_F(MissionControlsTest, TheDropIsSteeredWithTheKeysAndEscapeSkipsIt) {
  ASSERT_NO_FATAL_FAILURE(intoTheMission());
  for (int i = 0; i < 160 && !shown("Diver0"); ++i)
    session().frame(0.25);
  ASSERT_TRUE(shown("Diver0")) << "no jump";
  for (int i = 0; i < 12; ++i)
    session().frame(0.25);
  EXPECT_FALSE(session().events().captured()) << "the drop shows the pointer for its buttons";
  click(pixelCentreOf("BtnOpenParachute"));
  frames(30);
  platform::SceneObject* diver = engine().find("Diver0");
  ASSERT_NE(diver, nullptr);
  ASSERT_TRUE(shown("Canopy"));
  const platform::Vec3 from = diver->position();
  const platform::Vec3 ahead = diver->forward();
  key(SDLK_w, true);
  frames(120);
  key(SDLK_w, false);
  frames(1);
  const platform::Vec3 moved = diver->position() - from;
  EXPECT_GT(moved.x * ahead.x + moved.z * ahead.z, 3.0f) << "W steers forward";

  tap(SDLK_ESCAPE);
  EXPECT_FALSE(shown("BtnSkip"));
  EXPECT_TRUE(shown("Player")) << "on the ground";
  EXPECT_EQ(timeScale(), 1.0f) << "skipped, not paused";
  frames(2);
  EXPECT_TRUE(session().events().captured()) << "the player steers the view";
  tap(SDLK_ESCAPE);
  EXPECT_EQ(timeScale(), 0.0f) << "on the ground Escape pauses";
}

}  // namespace
}  // namespace app::test
