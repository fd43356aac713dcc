#include "platform/engine/frame_pacer.hpp"

#include <gtest/gtest.h>

#include "tests/support/fresh_engine.hpp"

namespace platform {
namespace {

class FramePacerTest : public ::testing::Test {
 protected:
  test::FreshEngine fresh;
  FramePacer& pacer = fresh.engine.system<FramePacer>();
};

TEST_F(FramePacerTest, FramesStartOnASteadyBeatAtTheCap) {
  EXPECT_EQ(pacer.targetFrameRate(), 60);
  pacer.setTargetFrameRate(30);
  const double gap = 1.0 / 30.0;
  EXPECT_DOUBLE_EQ(pacer.minimumFrameSeconds(), gap);
  EXPECT_DOUBLE_EQ(pacer.frameStartTime(10.0), 10.0);
  // A quick frame waits for its beat.
  EXPECT_DOUBLE_EQ(pacer.frameStartTime(10.01), 10.0 + gap);
  // A frame a little late starts at once, and the beat stays where it was, so the rate holds.
  EXPECT_DOUBLE_EQ(pacer.frameStartTime(10.0 + 2.5 * gap), 10.0 + 2.5 * gap);
  EXPECT_DOUBLE_EQ(pacer.frameStartTime(10.0 + 2.6 * gap), 10.0 + 3 * gap);
  // One that fell far behind starts over from now instead of rushing frames to catch up.
  EXPECT_DOUBLE_EQ(pacer.frameStartTime(12.0), 12.0);
  EXPECT_DOUBLE_EQ(pacer.frameStartTime(12.0), 12.0 + gap);
}

TEST_F(FramePacerTest, UnlimitedNeverWaitsAndOddCapsAreBounded) {
  pacer.setTargetFrameRate(FramePacer::kUnlimited);
  EXPECT_DOUBLE_EQ(pacer.minimumFrameSeconds(), 0.0);
  EXPECT_DOUBLE_EQ(pacer.frameStartTime(3.0), 3.0);
  EXPECT_DOUBLE_EQ(pacer.frameStartTime(3.0), 3.0);
  pacer.setTargetFrameRate(-5);
  EXPECT_EQ(pacer.targetFrameRate(), FramePacer::kUnlimited);
  pacer.setTargetFrameRate(100000);
  EXPECT_EQ(pacer.targetFrameRate(), FramePacer::kMaxFrameRate);
}

TEST_F(FramePacerTest, ANewCapStartsItsBeatFromTheNextFrame) {
  pacer.setTargetFrameRate(60);
  pacer.frameStartTime(1.0);
  pacer.frameStartTime(1.001);
  pacer.setTargetFrameRate(30);
  EXPECT_DOUBLE_EQ(pacer.frameStartTime(1.02), 1.02);
  EXPECT_DOUBLE_EQ(pacer.frameStartTime(1.03), 1.02 + 1.0 / 30.0);
}

}  // namespace
}  // namespace platform
