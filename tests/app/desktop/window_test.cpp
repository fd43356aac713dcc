// The window as a player sees it: golden pictures of the demo, widgets drawn where presses land,
// shadows, the fade, and touch, mouse and a virtual game controller operating the widgets.

#include <SDL.h>

#include <cstdlib>

#include "app/render/canvas_mapping.hpp"
#include "app/render/gl_api.hpp"
#include "platform/audio/audio.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/fade/scene_fade.hpp"
#include "platform/graphics/graphics_settings.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_rect.hpp"
#include "platform/ui/ui_system.hpp"
#include "scenes/catalogue.hpp"
#include "tests/app/desktop/window_fixture.hpp"

namespace app::test {
namespace {

using platform::Vec2;

class DemoWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped())
      return;
    scenes::registerAll(engine());
    ASSERT_TRUE(engine().scenes().loadImmediately("demo"));
    frames(2);
  }
};

TEST_F(DemoWindowTest, DemoLooksAsItDid) {
  frames(28);
  expectMatchesGolden(picture(), "demo");
}

TEST_F(DemoWindowTest, ShadowsOffChangeThePictureAndLightenTheGround) {
  const Picture withShadows = picture();
  engine().system<platform::GraphicsSettings>().quality().setShadows(
      platform::ShadowMode::Disabled);
  redraw();
  const Picture without = picture();
  const PictureDifference d = comparePictures(withShadows, without, 8);
  EXPECT_GT(d.pixelsOff, 0.01);
  // Only darkening can go away: no pixel gets darker when shadows are switched off.
  long darker = 0;
  long lighter = 0;
  for (std::size_t i = 0; i < withShadows.rgba.size(); i += 4) {
    const int a = withShadows.rgba[i] + withShadows.rgba[i + 1] + withShadows.rgba[i + 2];
    const int b = without.rgba[i] + without.rgba[i + 1] + without.rgba[i + 2];
    darker += b < a - 24 ? 1 : 0;
    lighter += b > a + 24 ? 1 : 0;
  }
  EXPECT_GT(lighter, 1000);
  EXPECT_EQ(darker, 0);
}

TEST_F(DemoWindowTest, TheFadeCoversTheWholeScreen) {
  auto& fade = engine().system<platform::SceneFade>();
  fade.setFadeOutSeconds(0.2);
  fade.setFadeInSeconds(0.2);
  ASSERT_TRUE(platform::SceneFade::changeScene(engine(), "demo"));
  for (int i = 0; i < 60 && fade.opacity() < 1.0f; ++i)
    frames(1);
  ASSERT_FLOAT_EQ(fade.opacity(), 1.0f);
  const Picture covered = picture();
  int lit = 0;
  for (std::size_t i = 0; i < covered.rgba.size(); i += 4)
    lit += covered.rgba[i] + covered.rgba[i + 1] + covered.rgba[i + 2] > 6 ? 1 : 0;
  EXPECT_EQ(lit, 0);
  // The new scene comes back out from under it.
  for (int i = 0; i < 90 && fade.isFading(); ++i)
    frames(1);
  EXPECT_FALSE(fade.isFading());
  EXPECT_GT(comparePictures(picture(), covered, 8).pixelsOff, 0.9);
}

TEST_F(DemoWindowTest, TouchPressesWidgetsAndWorksTheSticks) {
  finger(SDL_FINGERDOWN, 1, pixelCentreOf("Play"));
  finger(SDL_FINGERUP, 1, pixelCentreOf("Play"));
  frames(1);
  EXPECT_TRUE(engine().log().contains("Demo: play pressed"));

  // Off the widgets, the left of the screen moves and the rest looks; the two work together. A
  // window of 1280 pixels shows the canvas at two thirds: 50 pixels are 75 canvas units, half the
  // stick's reach.
  finger(SDL_FINGERDOWN, 2, {200.0f, 150.0f});
  finger(SDL_FINGERMOTION, 2, {250.0f, 100.0f}, {50.0f, -50.0f});
  finger(SDL_FINGERDOWN, 3, {1000.0f, 200.0f});
  // The first stretch only takes the finger past the slop; the second turns the view.
  finger(SDL_FINGERMOTION, 3, {1020.0f, 200.0f}, {20.0f, 0.0f});
  finger(SDL_FINGERMOTION, 3, {1040.0f, 200.0f}, {20.0f, 0.0f});
  frames(1);
  ASSERT_TRUE(session().input().touchStick().has_value()) << "the stick is drawn where it landed";
  const Vec2 move = session().input().move();
  EXPECT_NEAR(move.x, 0.5f, 1e-3f);
  EXPECT_NEAR(move.y, 0.5f, 1e-3f);
  EXPECT_GT(session().input().look().x, 0.0f);
  EXPECT_FLOAT_EQ(session().input().look().y, 0.0f);
  EXPECT_FALSE(session().input().held(platform::InputButton::Fire));
  finger(SDL_FINGERUP, 2, {250.0f, 100.0f});
  frames(1);
  EXPECT_EQ(session().input().move(), Vec2(0.0f));
  EXPECT_FALSE(session().input().touchStick().has_value());
}

TEST_F(DemoWindowTest, MouseOperatesTheToggleAndPicksFromTheDropdownList) {
  click(pixelCentreOf("Sound"));
  EXPECT_TRUE(engine().system<platform::Audio>().paused());
  EXPECT_TRUE(engine().log().contains("Demo: sound off"));

  auto* quality = engine().find("Quality")->getComponent<platform::Dropdown>();
  click(pixelCentreOf("Quality"));
  ASSERT_TRUE(quality->expanded());
  const Picture open = picture();
  // The fifth row, "Very High", four rows below the first.
  const Vec2 box = pixelCentreOf("Quality");
  const float rowHeight = session().frontEnd().mapping().toPixels(quality->rect()).height;
  click({box.x, box.y + rowHeight * 5.0f});
  EXPECT_FALSE(quality->expanded());
  EXPECT_EQ(quality->value(), 4);
  EXPECT_EQ(engine().system<platform::GraphicsSettings>().quality().qualityLevel(), 4);
  // The list was drawn where it was picked from: closing it changes those pixels.
  EXPECT_GT(comparePictures(open, picture(), 16).pixelsOff, 0.02);

  // A click on the scene, not on a widget, fires; letting go stops.
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 900;
  down.button.y = 300;
  push(down);
  frames(1);
  EXPECT_TRUE(session().input().held(platform::InputButton::Fire));
  EXPECT_TRUE(session().input().pressed(platform::InputButton::Fire));
}

TEST_F(DemoWindowTest, AVirtualPadSteersToAButtonPressesItAndFires) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  ASSERT_NE(joystick, nullptr) << SDL_GetError();
  frames(1);  // the pad arrives

  // From the middle of the screen, about 0.8 s of D-pad left reaches the Play button.
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  frames(49);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
  frames(1);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  frames(1);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
  frames(1);
  EXPECT_TRUE(engine().log().contains("Demo: play pressed"));
  EXPECT_FALSE(session().input().held(platform::InputButton::Jump));

  // The right trigger fires, the left one aims.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);
  frames(1);
  EXPECT_TRUE(session().input().held(platform::InputButton::Fire));
  EXPECT_FALSE(session().input().held(platform::InputButton::Aim));
  EXPECT_NEAR(session().input().move().y, 1.0f, 1e-3f);  // stick up is forward
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  frames(1);
  EXPECT_FALSE(session().input().held(platform::InputButton::Fire));
  EXPECT_TRUE(session().input().held(platform::InputButton::Aim));
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
  frames(1);
  EXPECT_TRUE(session().input().pressed(platform::InputButton::Pause));

  // The right stick looks, faster the longer it stays at its edge.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  frames(1);
  const float first = session().input().look().x;
  frames(60);
  const float later = session().input().look().x;
  EXPECT_GT(first, 0.0f);
  EXPECT_GT(later, first * 1.5f) << "the turn speeds up at the edge";

  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(index);
}

TEST_F(DemoWindowTest, F1ShowsTheDeveloperOverlayInTheWindowButNotInPictures) {
  SDL_Event f1{};
  f1.type = SDL_KEYDOWN;
  f1.key.keysym.sym = SDLK_F1;
  push(f1);
  frames(1);
  ASSERT_TRUE(session().overlay().shown());
  redraw();
  const Picture frame = picture();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  const Picture window = readFramebuffer(kWidth, kHeight);
  if (const char* out = std::getenv("PARADROP_OVERLAY_PNG")) {
    std::string error;
    writePng(out, window, error);
  }
  // The overlay sits at the top left of the window; the picture there is the scene.
  int differs = 0;
  for (int y = 20; y < 200; y += 4)
    for (int x = 20; x < 300; x += 4)
      differs += std::abs(frame.at(x, y)[0] - window.at(x, y)[0]) > 24 ? 1 : 0;
  EXPECT_GT(differs, 500);
  EXPECT_LT(comparePictures(frame, window, 8).pixelsOff, 0.25);
  EXPECT_EQ(frame.at(kWidth - 10, kHeight - 10)[1], window.at(kWidth - 10, kHeight - 10)[1]);
}

class WidgetPlacementTest : public WindowTest,
                            public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override { openWindow(GetParam().first, GetParam().second); }
};

// Wherever a press lands on a widget, that widget is drawn, and nowhere else: drawing and hit
// testing share one mapping, in a window of the canvas's shape and in one with bars.
TEST_P(WidgetPlacementTest, AWidgetIsDrawnExactlyWhereTheHitTestFindsIt) {
  platform::SceneObject& canvas = engine().createObject("Canvas");
  canvas.addComponent<platform::Canvas>();
  platform::SceneObject& target = engine().createObject("Target", &canvas);
  auto& rect = target.addComponent<platform::LayoutRect>();
  rect.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.setPivot({0.0f, 0.0f});
  rect.setAnchoredPosition({333.0f, 211.0f});
  rect.setSizeDelta({517.0f, 283.0f});
  target.addComponent<platform::Image>().setColor({1.0f, 0.0f, 1.0f, 1.0f});
  frames(1);
  const Picture p = picture();
  const CanvasMapping map = session().frontEnd().mapping();
  auto& ui = engine().system<platform::UiSystem>();
  int inside = 0;
  for (float y = 5.0f; y < 1080.0f; y += 23.0f) {
    for (float x = 5.0f; x < 1920.0f; x += 29.0f) {
      const PixelRect px = map.toPixels({x, y, 0.0f, 0.0f});
      const int ix = static_cast<int>(px.x);
      const int iy = static_cast<int>(px.y);
      if (ix < 0 || iy < 0 || ix >= p.width || iy >= p.height)
        continue;
      const std::uint8_t* c = p.at(ix, iy);
      const bool drawn = c[0] > 200 && c[1] < 60 && c[2] > 200;
      const bool hit = ui.hitTest({x, y}).object == &target;
      // A pixel on the very edge may go either way with rounding.
      const platform::Rect r = platform::layoutRectOf(target);
      const float margin = 1.5f / map.scale();
      const bool onEdge = std::abs(x - r.x) < margin || std::abs(x - r.xMax()) < margin ||
                          std::abs(y - r.y) < margin || std::abs(y - r.yMax()) < margin;
      if (!onEdge) {
        EXPECT_EQ(drawn, hit) << "canvas point " << x << ", " << y;
      }
      inside += hit ? 1 : 0;
    }
  }
  EXPECT_GT(inside, 100);
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, WidgetPlacementTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{900, 900}));

}  // namespace
}  // namespace app::test
