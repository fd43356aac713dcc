/*
 * Feeds raw look deltas into a fresh engine's Input, runs one frame, then compares two readings of
 * that frame: the raw delta in the state and the turned one from aimedLook(). Sensitivity scales
 * both axes and inversion flips only the vertical one. The settings are made before the frame
 * runs.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/input/input.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform {
namespace {

TEST(AimSensitivityTest, TurnsTheLookDeltaAndKeepsTheRawOneForRecordings) {
  test::FreshEngine fresh;
  Input& input = fresh.engine.system<Input>();
  EXPECT_FLOAT_EQ(input.aimSensitivity(), 1.0f);
  input.setAimSensitivity(1.5f);
  input.addLook({4.0f, -2.0f});
  fresh.engine.runFrame();
  EXPECT_EQ(input.aimedLook(), Vec2(6.0f, -3.0f));
  EXPECT_EQ(input.state().look, Vec2(4.0f, -2.0f));
}

TEST(AimSensitivityTest, StaysWithinItsBoundsAndIgnoresValuesThatAreNotNumbers) {
  test::FreshEngine fresh;
  Input& input = fresh.engine.system<Input>();
  struct Row {
    float given;
    float kept;
  };
  // The order matters: 2.0 is set just before NaN and infinity, so keeping 2.0 shows that both are
  // ignored. Infinity is not clamped to the maximum as 50 is.
  for (const Row& r : {Row{0.0f, Input::kMinAimSensitivity}, Row{-2.0f, Input::kMinAimSensitivity},
                       Row{50.0f, Input::kMaxAimSensitivity}, Row{2.0f, 2.0f},
                       Row{std::numeric_limits<float>::quiet_NaN(), 2.0f},
                       Row{std::numeric_limits<float>::infinity(), 2.0f}}) {
    input.setAimSensitivity(r.given);
    EXPECT_FLOAT_EQ(input.aimSensitivity(), r.kept) << "given " << r.given;
  }
}

TEST(AimSensitivityTest, AnInvertedLookTurnsTheViewDownForAnUpwardLookAndLookForUndoesIt) {
  test::FreshEngine fresh;
  Input& input = fresh.engine.system<Input>();
  struct Case {
    float sensitivity;
    bool inverted;
    Vec2 raw;
    Vec2 turn;
  };
  for (const Case& c : {Case{1.0f, false, {2.0f, 3.0f}, {2.0f, 3.0f}},
                        Case{1.0f, true, {2.0f, 3.0f}, {2.0f, -3.0f}},
                        Case{0.5f, true, {4.0f, -2.0f}, {2.0f, 1.0f}}}) {
    input.setAimSensitivity(c.sensitivity);
    input.setInvertLook(c.inverted);
    input.addLook(c.raw);
    fresh.engine.runFrame();
    EXPECT_EQ(input.aimedLook(), c.turn) << c.sensitivity << (c.inverted ? " inverted" : "");
    EXPECT_EQ(input.state().look, c.raw) << "recordings keep the raw look";
    // With 0.5 inverted, raw (4, -2) turns by (2, 1), and lookFor divides and flips back to (4,
    // -2).
    EXPECT_EQ(input.lookFor(c.turn), c.raw) << "a bot that means degrees gets them";
  }
}

}  // namespace
}  // namespace platform
