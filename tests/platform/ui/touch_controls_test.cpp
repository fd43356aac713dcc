// The phone's play controls from fingers: thumb buttons held for as long as the finger stays, the
// stick drawn from where the thumb lands, look drags that start only past the slop (a tap never
// jitters the aim, a drag never presses what it crosses), one finger on the widgets at a time, and
// everything let go at once.

#include "platform/ui/touch_controls.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/binding.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/control_button.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace platform {
namespace {

class TouchControlsTest : public ::testing::Test {
 protected:
  TouchControlsTest() : canvas_(test::makeCanvas(engine(), "Canvas")) {
    fire_ = &control("Fire", {1660, 110, 220, 220}, InputButton::Fire);
    aim_ = &control("Aim", {1660, 350, 220, 150}, InputButton::Aim);
    play_ = &test::placed(canvas_, "Play", {900, 900, 200, 110}).addComponent<Button>();
    play_->onClick().bind({target_, "Ping"});
    engine().runFrame();
  }

  ControlButton& control(const char* name, Rect r, InputButton button) {
    auto& b = test::placed(canvas_, name, r).addComponent<ControlButton>();
    b.control = button;
    return b;
  }
  Engine& engine() { return fresh_.engine; }
  Input& input() { return engine().system<Input>(); }

  test::FreshEngine fresh_;
  SceneObject& canvas_;
  test::Recorder& target_ = engine().createObject("Target").addComponent<test::Recorder>();
  TouchControls touch_{engine()};
  ControlButton* fire_ = nullptr;
  ControlButton* aim_ = nullptr;
  Button* play_ = nullptr;
};

TEST_F(TouchControlsTest, ThumbButtonsHoldWhileTheFingerStaysBesideTheStickAndEachOther) {
  touch_.fingerDown(1, {1700, 200});  // on FIRE
  touch_.fingerDown(2, {1700, 400});  // on AIM
  touch_.fingerDown(3, {300, 300});   // the stick
  EXPECT_TRUE(touch_.holds(InputButton::Fire));
  EXPECT_TRUE(touch_.holds(InputButton::Aim));
  // A thumb slides off its button and still holds it; only lifting lets go.
  touch_.fingerMove(1, {1200, 600});
  EXPECT_TRUE(touch_.holds(InputButton::Fire));
  touch_.fingerUp(1, {1200, 600});
  EXPECT_FALSE(touch_.holds(InputButton::Fire));
  EXPECT_TRUE(touch_.holds(InputButton::Aim));
  // Nothing went to the widgets: no click, and a control's click does nothing anyway.
  engine().runFrame();
  EXPECT_TRUE(target_.calls.empty());
}

TEST_F(TouchControlsTest, TheStickStartsWhereTheThumbLandsAndFollowsItPastItsReach) {
  touch_.fingerDown(7, {300, 300});
  ASSERT_TRUE(input().touchStick().has_value());
  EXPECT_EQ(input().touchStick()->origin, Vec2(300, 300));
  EXPECT_EQ(touch_.move(), Vec2(0.0f)) << "landing pushes nothing";
  touch_.fingerMove(7, {300 + TouchControls::kStickRadius / 2.0f, 300});
  EXPECT_NEAR(touch_.move().x, 0.5f, 1e-5f);
  EXPECT_NEAR(touch_.move().y, 0.0f, 1e-5f);
  // Up the screen is forward (canvas units run upwards).
  touch_.fingerMove(7, {300, 300 + TouchControls::kStickRadius * 3.0f});
  EXPECT_NEAR(touch_.move().y, 1.0f, 1e-5f);
  // Pushed that far, the stick came along: back down by one reach is full reverse at once.
  touch_.fingerMove(7, {300, 300 + TouchControls::kStickRadius});
  EXPECT_NEAR(touch_.move().y, -1.0f, 1e-5f);
  EXPECT_EQ(input().touchStick()->at, Vec2(300, 300 + TouchControls::kStickRadius));
  // A second finger on the left while the stick is held turns the view instead.
  touch_.fingerDown(8, {500, 500});
  touch_.fingerUp(7, {300, 450});
  EXPECT_EQ(touch_.move(), Vec2(0.0f));
  EXPECT_FALSE(input().touchStick().has_value());
}

TEST_F(TouchControlsTest, ALookDragTurnsOnlyPastTheSlopAndNeverPressesWhatItCrosses) {
  const auto lookAfter = [this](auto&& fingers) {
    engine().runFrame();
    fingers();
    engine().runFrame();
    return input().look();
  };
  // A tap that wobbles a little: no turn at all.
  EXPECT_EQ(lookAfter([this] {
              touch_.fingerDown(1, {1200, 700});
              touch_.fingerMove(1, {1205, 703});
              touch_.fingerUp(1, {1205, 703});
            }),
            Vec2(0.0f));
  // A drag: the way past the slop turns the view, right and up as the finger goes.
  const Vec2 turned = lookAfter([this] {
    touch_.fingerDown(2, {1200, 700});
    touch_.fingerMove(2, {1200 + TouchControls::kDragSlop, 700});
    touch_.fingerMove(2, {1300, 740});
  });
  EXPECT_NEAR(turned.x, (100.0f - TouchControls::kDragSlop) * TouchControls::kLookDegreesPerUnit,
              1e-4f);
  EXPECT_NEAR(turned.y, 40.0f * TouchControls::kLookDegreesPerUnit, 1e-4f);
  // On across the PLAY button and lifted there: the button is not pressed.
  touch_.fingerMove(2, {1000, 950});
  touch_.fingerUp(2, {1000, 950});
  engine().runFrame();
  EXPECT_TRUE(target_.calls.empty());
}

TEST_F(TouchControlsTest, OneFingerOperatesTheWidgetsAndCancelClicksNothing) {
  touch_.fingerDown(1, {1000, 950});
  touch_.fingerDown(2, {1010, 960});  // a second finger on the widgets does nothing
  EXPECT_TRUE(touch_.operatesWidgets());
  touch_.fingerUp(2, {1010, 960});
  touch_.fingerUp(1, {1000, 950});
  engine().runFrame();
  EXPECT_EQ(target_.calls, (std::vector<std::string>{"Ping"}));

  // While another pointer has the widgets (the mouse), a finger on them is ignored.
  touch_.fingerDown(3, {1000, 950}, false);
  EXPECT_FALSE(touch_.operatesWidgets());

  touch_.fingerDown(4, {1000, 950});
  touch_.fingerDown(5, {1700, 200});
  touch_.fingerDown(6, {300, 300});
  touch_.cancel();
  engine().runFrame();
  EXPECT_EQ(target_.calls.size(), 1u) << "the lifted finger clicked nothing";
  EXPECT_FALSE(touch_.holds(InputButton::Fire));
  EXPECT_FALSE(touch_.operatesWidgets());
  EXPECT_FALSE(input().touchStick().has_value());
}

}  // namespace
}  // namespace platform
