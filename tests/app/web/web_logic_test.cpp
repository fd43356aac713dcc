// The browser front end's decisions, without a browser: the canvas's pixels for a page size and
// a device pixel ratio, and the page's touches, mouse, keys and pads as the game's input (the
// same as the desktop's: a finger on a widget presses it and does nothing else, the left half is
// the stick, the right half looks).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/web/canvas_size.hpp"
#include "app/web/web_input.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace app {
namespace {

using platform::InputButton;
using platform::Vec2;

TEST(CanvasSize, FollowsThePixelRatioWithinTheCap) {
  struct Case {
    const char* what;
    double cssWidth, cssHeight, ratio;
    int width, height;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"a desktop window", 1280, 720, 1.0, 1280, 720},
      {"a phone of ratio 2", 740, 360, 2.0, 1480, 720},
      // Three device pixels a CSS pixel would be 2400 × 1080: two are drawn.
      {"a dense phone", 800, 360, 3.0, 1600, 720},
      // Within 2 a CSS pixel, still more than a 1920 × 1080 frame: scaled to that many pixels.
      {"a tablet", 1366, 1024, 2.0, 1663, 1247},
      {"a big screen at ratio 1", 2560, 1440, 1.0, 1920, 1080},
      {"a ratio below 1 (zoomed out)", 1280, 720, 0.5, 640, 360},
      {"no ratio", 640, 360, nan, 640, 360},
      {"a negative ratio", 640, 360, -2.0, 640, 360},
      {"an element not laid out yet", 0, 0, 2.0, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CanvasSize size = canvasSizeFor(c.cssWidth, c.cssHeight, c.ratio);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    EXPECT_LE(static_cast<double>(size.width) * size.height, kMaxCanvasPixels * 1.001);
    EXPECT_LE(size.scale, kMaxRenderScale);
  }
}

class WebInputTest : public ::testing::Test {
 protected:
  WebInputTest()
      : canvas_(platform::test::makeCanvas(engine(), "Canvas")),
        target_(engine().createObject("Target").addComponent<platform::test::Recorder>()),
        controls_(engine()) {
    // Bottom right of the canvas, on the look half: 1500..1700 × 100..300 (y up), which is
    // pixels 1500..1700 × 780..980 of a window the canvas's size.
    auto& fire = platform::test::placed(canvas_, "Fire", {1500, 100, 200, 200})
                     .addComponent<platform::Button>();
    fire.onClick().bind({target_, "Ping"});
    controls_.setMapping(CanvasMapping({1920.0f, 1080.0f}, 1920, 1080));
  }

  platform::Engine& engine() { return fresh_.engine; }
  platform::Input& input() { return engine().system<platform::Input>(); }
  // The page's events are in; the frame reads them.
  void frame() {
    controls_.endEvents(1.0 / 60.0);
    engine().runFrame();
  }

  platform::test::FreshEngine fresh_;
  platform::SceneObject& canvas_;
  platform::test::Recorder& target_;
  WebInput controls_;
};

TEST_F(WebInputTest, AFingerOnAWidgetPressesItAndNeitherMovesNorLooks) {
  controls_.fingerDown(7, {1600.0f, 880.0f});
  frame();
  controls_.fingerMove(7, {1650.0f, 860.0f});
  controls_.fingerUp(7, {1650.0f, 860.0f});
  frame();
  EXPECT_EQ(target_.calls, std::vector<std::string>{"Ping"});
  EXPECT_EQ(input().look(), Vec2(0.0f));
  EXPECT_EQ(input().move(), Vec2(0.0f));
  EXPECT_FALSE(input().held(InputButton::Fire));
}

TEST_F(WebInputTest, TheLeftHalfIsAStickFromWhereTheThumbLandsAndTheRightHalfLooks) {
  // 60 px right and 120 px up of where it landed: half right, all the way forward.
  controls_.fingerDown(1, {300.0f, 600.0f});
  controls_.fingerMove(1, {360.0f, 480.0f});
  // Meanwhile a second finger drags on the right half: 20 px right, 10 px down.
  controls_.fingerDown(2, {1200.0f, 400.0f});
  controls_.fingerMove(2, {1220.0f, 410.0f});
  frame();
  EXPECT_NEAR(input().move().x, 0.5f / std::sqrt(1.25f), 1e-4f) << "kept on the unit disc";
  EXPECT_NEAR(input().move().y, 1.0f / std::sqrt(1.25f), 1e-4f);
  EXPECT_NEAR(input().look().x, 20.0f * WebInput::kDegreesPerPixel, 1e-4f);
  EXPECT_NEAR(input().look().y, -10.0f * WebInput::kDegreesPerPixel, 1e-4f) << "down is down";
  // The look is what the finger travelled since the last move, once.
  frame();
  EXPECT_EQ(input().look(), Vec2(0.0f));
  // A third finger on the left half while the stick is held is not a second stick.
  controls_.fingerDown(3, {100.0f, 100.0f});
  controls_.fingerMove(3, {400.0f, 100.0f});
  frame();
  EXPECT_GT(input().move().y, 0.8f);
  controls_.fingerUp(1, {360.0f, 480.0f});
  frame();
  EXPECT_EQ(input().move(), Vec2(0.0f)) << "lifted, the stick centres";
  EXPECT_TRUE(target_.calls.empty());
}

TEST_F(WebInputTest, KeysByTheirPlaceOnTheKeyboard) {
  struct Case {
    const char* code;
    Vec2 move;
    std::optional<InputButton> button;
  };
  const Case cases[] = {
      {"KeyW", {0.0f, 1.0f}, {}},
      {"ArrowDown", {0.0f, -1.0f}, {}},
      {"KeyA", {-1.0f, 0.0f}, {}},
      {"ArrowRight", {1.0f, 0.0f}, {}},
      {"Space", {0.0f, 0.0f}, InputButton::Jump},
      {"KeyR", {0.0f, 0.0f}, InputButton::Reload},
      {"KeyP", {0.0f, 0.0f}, InputButton::Pause},
      {"Escape", {0.0f, 0.0f}, InputButton::Back},
      {"KeyQ", {0.0f, 0.0f}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    controls_.key(c.code, true);
    frame();
    EXPECT_EQ(input().move(), c.move);
    for (int b = 0; b < static_cast<int>(InputButton::Count); ++b) {
      const auto button = static_cast<InputButton>(b);
      EXPECT_EQ(input().held(button), c.button == button) << platform::inputButtonName(button);
    }
    controls_.key(c.code, false);
    frame();
    EXPECT_EQ(input().move(), Vec2(0.0f));
  }
}

TEST_F(WebInputTest, TheMouseLooksWhileDraggedAndFiresOffTheWidgets) {
  controls_.mouseMove({40.0f, 0.0f}, false);
  frame();
  EXPECT_EQ(input().look(), Vec2(0.0f)) << "a pointer that only passes over looks nowhere";
  controls_.mouseDown({900.0f, 500.0f});
  controls_.mouseMove({40.0f, -20.0f}, true);
  frame();
  EXPECT_TRUE(input().held(InputButton::Fire));
  EXPECT_NEAR(input().look().x, 6.0f, 1e-4f);
  EXPECT_NEAR(input().look().y, 3.0f, 1e-4f);
  controls_.mouseUp({940.0f, 480.0f});
  frame();
  EXPECT_FALSE(input().held(InputButton::Fire));
  // On the widget: a click, no shot, and no look while the button is held.
  controls_.mouseDown({1600.0f, 880.0f});
  controls_.mouseMove({5.0f, 0.0f}, true);
  frame();
  EXPECT_FALSE(input().held(InputButton::Fire));
  EXPECT_EQ(input().look(), Vec2(0.0f));
  controls_.mouseUp({1600.0f, 880.0f});
  frame();
  EXPECT_EQ(target_.calls, std::vector<std::string>{"Ping"});
}

TEST_F(WebInputTest, PadsMoveLookFireAndSteerACursorThatPressesWidgets) {
  PadSample pad;
  pad.axes = {0.1, -0.6, 0.5, 0.0};  // a left stick inside the dead zone across, forward
  pad.rightTrigger = 0.7;
  pad.buttons[0] = true;  // A: no widget under the cursor, so a jump
  controls_.pads(&pad, 1);
  frame();
  EXPECT_NEAR(input().move().x, 0.0f, 1e-6f);
  EXPECT_NEAR(input().move().y, 0.6f, 1e-5f);
  EXPECT_NEAR(input().look().x, 0.5f * WebInput::kStickDegreesPerSecond / 60.0f, 1e-3f);
  EXPECT_TRUE(input().held(InputButton::Fire));
  EXPECT_TRUE(input().held(InputButton::Jump));
  // Two pads: the stronger stick, the buttons of either.
  PadSample other;
  other.axes = {-0.9, 0.0, 0.0, 0.0};
  other.buttons[9] = true;  // Start
  const PadSample both[] = {pad, other};
  controls_.pads(both, 2);
  frame();
  EXPECT_NEAR(input().move().x, -0.9f / std::hypot(0.9f, 0.6f), 1e-4f);
  EXPECT_TRUE(input().held(InputButton::Pause));
  // Everything let go; the D-pad steers the cursor from the middle onto the widget.
  PadSample right;
  right.buttons[15] = true;
  controls_.pads(&right, 1);
  for (int i = 0; i < 42; ++i) {  // 900 canvas units a second: 630 in 0.7 s
    controls_.pads(&right, 1);
    frame();
  }
  ASSERT_TRUE(controls_.padCursor());
  EXPECT_NEAR(controls_.padCursor()->x, 960.0f + 630.0f, 1.0f);
  PadSample down;
  down.buttons[13] = true;
  for (int i = 0; i < 22; ++i) {  // 330 down, onto y 210
    controls_.pads(&down, 1);
    frame();
  }
  PadSample press;
  press.buttons[0] = true;
  controls_.pads(&press, 1);
  frame();
  controls_.pads(&right, 0);
  frame();
  EXPECT_EQ(target_.calls, std::vector<std::string>{"Ping"});
  EXPECT_FALSE(input().held(InputButton::Jump)) << "A on a widget presses it, never jumps";
  EXPECT_FALSE(input().held(InputButton::Fire)) << "no pad, no trigger";
}

TEST_F(WebInputTest, LettingGoOfEverythingAndWatchingWriteNothingMore) {
  controls_.fingerDown(1, {300.0f, 600.0f});
  controls_.fingerMove(1, {420.0f, 600.0f});
  controls_.key("KeyW", true);
  controls_.mouseDown({1000.0f, 500.0f});
  frame();
  ASSERT_TRUE(input().held(InputButton::Fire));
  // The page hidden: nothing stays held, and the finger still down is no stick any more.
  controls_.releaseAll();
  controls_.fingerMove(1, {500.0f, 600.0f});
  frame();
  EXPECT_EQ(input().move(), Vec2(0.0f));
  EXPECT_FALSE(input().held(InputButton::Fire));
  // While the autopilot plays, the person's controls are not read.
  controls_.setLive(false);
  controls_.key("Space", true);
  controls_.fingerDown(2, {1600.0f, 880.0f});
  controls_.fingerUp(2, {1600.0f, 880.0f});
  frame();
  EXPECT_FALSE(input().held(InputButton::Jump));
  EXPECT_TRUE(target_.calls.empty());
}

}  // namespace
}  // namespace app
