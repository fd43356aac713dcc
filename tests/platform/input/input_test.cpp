/*
 * Checks how input written between frames becomes the state that readers see during a frame. The
 * tests write buttons, stick, look or focus to the Input system, call runFrame to latch those
 * writes, then read the result back. A write therefore shows up only after the next runFrame, and
 * the order of write, frame and read is what each expectation rests on. The fixture gives each
 * test its own engine, so no held button or pending look carries over.
 */
#include "platform/input/input.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/support/fresh_engine.hpp"

namespace platform {
using test::FreshEngine;
namespace {

class InputTest : public ::testing::Test {
 protected:
  // Members initialize in declaration order: the engine must exist before the two references below
  // are bound to it and its Input system.
  FreshEngine fresh;
  Engine& engine = fresh.engine;
  Input& input = engine.system<Input>();
};

TEST_F(InputTest, EveryReaderOfAFrameSeesTheSameLatchedState) {
  input.setHeld(InputButton::Fire, true);
  engine.runFrame();
  EXPECT_TRUE(input.held(InputButton::Fire));
  EXPECT_TRUE(input.pressed(InputButton::Fire));
  // Written after this frame latched: the next frame sees it, this one does not.
  input.setHeld(InputButton::Fire, false);
  input.setHeld(InputButton::Jump, true);
  EXPECT_TRUE(input.held(InputButton::Fire));
  EXPECT_FALSE(input.held(InputButton::Jump));

  engine.runFrame();
  EXPECT_FALSE(input.held(InputButton::Fire));
  EXPECT_TRUE(input.released(InputButton::Fire));
  EXPECT_TRUE(input.pressed(InputButton::Jump));

  // Nothing was written since the last frame, so the held level carries over while the pressed
  // edge drops.
  engine.runFrame();
  EXPECT_TRUE(input.held(InputButton::Jump));
  EXPECT_FALSE(input.pressed(InputButton::Jump)) << "an edge lasts one frame";
}

TEST_F(InputTest, APressReleasedBeforeAnyFrameSawItStillCountsForOneFrame) {
  engine.runFrame();
  input.setHeld(InputButton::Back, true);
  // The button is already up again when the frame latches, so comparing levels alone would miss
  // the press. It is reported in one frame and its release in the next.
  input.setHeld(InputButton::Back, false);
  engine.runFrame();
  EXPECT_TRUE(input.pressed(InputButton::Back));
  engine.runFrame();
  EXPECT_FALSE(input.held(InputButton::Back));
  EXPECT_TRUE(input.released(InputButton::Back));
}

TEST_F(InputTest, TheLookDeltaIsConsumedByExactlyOneFrame) {
  engine.runFrame();
  (void)input.look();
  input.addLook({2.0f, -1.0f});
  input.addLook({1.0f, 0.5f});
  engine.runFrame();
  // The two writes add up: 2 + 1 = 3 and -1 + 0.5 = -0.5. These values are exact in binary
  // floating point, so plain equality holds.
  EXPECT_EQ(input.look(), Vec2(3.0f, -0.5f));
  EXPECT_EQ(input.look(), Vec2(3.0f, -0.5f)) << "a second reader in the same frame";
  engine.runFrame();
  EXPECT_EQ(input.look(), Vec2(0.0f));
}

TEST_F(InputTest, TheStickStaysOnTheUnitDiscAndIgnoresNonFiniteValues) {
  struct Case {
    Vec2 in;
    Vec2 out;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // A push of (3, 4) has length 5 and is scaled to (0.6, 0.8), keeping its direction. Non-finite
  // components become zero one by one, so (nan, 1) still keeps its 1.
  for (const Case& c : {Case{{0.5f, 0.25f}, {0.5f, 0.25f}}, Case{{3.0f, 4.0f}, {0.6f, 0.8f}},
                        Case{{nan, 1.0f}, {0.0f, 1.0f}}, Case{{inf, inf}, {0.0f, 0.0f}}}) {
    engine.runFrame();
    input.setMove(c.in);
    input.addLook(c.in);
    engine.runFrame();
    EXPECT_NEAR(input.move().x, c.out.x, 1e-6f);
    EXPECT_NEAR(input.move().y, c.out.y, 1e-6f);
    EXPECT_TRUE(std::isfinite(input.look().x) && std::isfinite(input.look().y));
  }
}

TEST_F(InputTest, ReleaseAllCentresTheStickAndLetsGoOfEveryButton) {
  input.setMove({0.0f, 1.0f});
  input.setHeld(InputButton::Fire, true);
  engine.runFrame();
  EXPECT_TRUE(input.held(InputButton::Fire));
  input.releaseAll();
  engine.runFrame();
  EXPECT_EQ(input.move(), Vec2(0.0f));
  EXPECT_FALSE(input.held(InputButton::Fire));
  EXPECT_TRUE(input.released(InputButton::Fire));
  EXPECT_FALSE(input.pressed(InputButton::Count));
}

TEST_F(InputTest, ALostFocusIsToldToExactlyOneFrameEvenWhenEverythingIsLetGo) {
  input.setHeld(InputButton::Fire, true);
  engine.runFrame();
  // As the desktop front end does it: everything let go, then the focus reported.
  input.releaseAll();
  input.loseFocus();
  input.releaseAll();  // a second letting go does not swallow the news
  engine.runFrame();
  EXPECT_TRUE(input.focusLost());
  EXPECT_FALSE(input.held(InputButton::Fire));
  engine.runFrame();
  EXPECT_FALSE(input.focusLost()) << "told once";
  // The event takes the same path as loseFocus: it too waits for the next frame before readers see
  // it.
  input.apply({.kind = InputEvent::Kind::FocusLost});
  engine.runFrame();
  EXPECT_TRUE(input.focusLost()) << "as a replay feeds it back";
}

TEST_F(InputTest, ThePointerIsWantedOnlyAfterAFrameThatAskedForIt) {
  EXPECT_FALSE(input.pointerCaptureWanted()) << "before any frame";
  engine.runFrame();
  input.wantPointerCaptured();
  // Between frames, where the front ends look: the frame run last asked.
  EXPECT_TRUE(input.pointerCaptureWanted());
  engine.runFrame();
  EXPECT_FALSE(input.pointerCaptureWanted()) << "a frame that did not ask lets go";
}

TEST_F(InputTest, AimIsAButtonLikeTheOthers) {
  EXPECT_EQ(inputButtonName(InputButton::Aim), "aim");
  input.setHeld(InputButton::Aim, true);
  engine.runFrame();
  EXPECT_TRUE(input.pressed(InputButton::Aim));
  input.setHeld(InputButton::Aim, false);
  engine.runFrame();
  EXPECT_TRUE(input.released(InputButton::Aim));
}

}  // namespace
}  // namespace platform
