// Tweens of position, one axis, rotation and scale with the default ease, their completion,
// punch scale, the TweenAnimation component and tweens whose object goes away.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/tween_animation.hpp"
#include "platform/engine/tweens.hpp"
#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

// The expected values below hold only if this many frames make one second of the fixture's game
// time.
constexpr int kFramesPerSecond = 60;

// Angles are equal when they point the same way: 359.9999 and 0 are one angle.
bool sameAngle(float a, float b, float tolerance = 1e-2f) {
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d) <= tolerance;
}

// Each curve at a quarter, half and three quarters of the way, and its ends; OutBack overshoots.
TEST(EaseTest, CurvesPassTheirKnownPoints) {
  struct Case {
    Ease ease;
    const char* name;
    float quarter, half, threeQuarters;
  };
  // The numbers follow from the curves: OutQuad at a quarter is 1 - 0.75^2 = 0.4375, OutCubic is 1
  // - 0.75^3 = 0.578125. OutBack goes above 1, so applyEase() may limit the progress it is given
  // but not the result.
  const Case cases[] = {
      {Ease::Linear, "Linear", 0.25f, 0.5f, 0.75f},
      {Ease::InQuad, "InQuad", 0.0625f, 0.25f, 0.5625f},
      {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f, 0.9375f},
      {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f, 0.875f},
      {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f, 0.984375f},
      {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f, 0.8535534f},
      {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f, 1.0641366f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(applyEase(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(applyEase(c.ease, 0.25f), c.quarter, 1e-3f);
    EXPECT_NEAR(applyEase(c.ease, 0.5f), c.half, 1e-3f);
    EXPECT_NEAR(applyEase(c.ease, 0.75f), c.threeQuarters, 1e-3f);
    EXPECT_NEAR(applyEase(c.ease, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(applyEase(c.ease, 1.5f), 1.0f, 1e-6f) << "progress past the end is the end";
  }
}

struct TweenCase {
  const char* name;
  // Puts the object where the tween begins and starts a 1 s tween on it.
  std::function<void(Component& owner, SceneObject& o)> start;
  std::function<Vec3(const SceneObject& o)> read;
  Vec3 atHalfTime;  // 0.75 of the way: the default ease is quick to react, gentle to settle
  Vec3 atEnd;
  // Compares as angles, where 359.999 and 0 match; plain numbers would fail near a full turn.
  bool angles = false;
};

void PrintTo(const TweenCase& c, std::ostream* out) {
  *out << c.name;
}

class TweenKindTest : public EngineTest, public ::testing::WithParamInterface<TweenCase> {};

TEST_P(TweenKindTest, EasesOutToTheTarget) {
  const TweenCase& c = GetParam();
  // A moved, turned and scaled parent tells local values from world ones.
  SceneObject& parent = engine().createObject("Parent");
  parent.setPosition({10, 0, 0});
  parent.setEulerAngles({0, 90, 0});
  parent.setLocalScale(Vec3(2.0f));
  SceneObject& object = parent.createChild("Object");
  // The owner sits on an object of its own, apart from the one that moves, so the tween has to
  // work on the object passed to it and not on its owner's.
  Ticker& owner = engine().createObject("Owner").addComponent<Ticker>();
  c.start(owner, object);

  const auto expect = [&](Vec3 want) {
    const Vec3 got = c.read(object);
    if (c.angles) {
      for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(sameAngle(got[i], want[i])) << i << ": " << got[i];
    } else {
      EXPECT_TRUE(near(got, want, 1e-3f));
    }
  };
  // 30 frames are half the tween's second, where the default ease stands at 1 - 0.5^2 = 0.75 of
  // the way.
  engine().runFrames(kFramesPerSecond / 2);
  {
    SCOPED_TRACE("half time");
    expect(c.atHalfTime);
  }
  engine().runFrames(kFramesPerSecond / 2);
  {
    SCOPED_TRACE("end");
    expect(c.atEnd);
  }
  // An ended tween must neither run past its target nor let the object slip back.
  engine().runFrames(10);
  {
    SCOPED_TRACE("after the end");
    expect(c.atEnd);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenKindTest,
    ::testing::Values(TweenCase{"LocalPosition",
                                [](Component& owner, SceneObject& o) {
                                  owner.tween().moveLocal(o, {2, 4, 0}, 1.0);
                                },
                                [](const SceneObject& o) { return o.localPosition(); },
                                {1.5f, 3, 0},
                                {2, 4, 0}},
                      TweenCase{"WorldPosition",
                                [](Component& owner, SceneObject& o) {
                                  // The object starts on its parent's position, (10, 0, 0), so
                                  // 0.75 of the way to z = 4 is z = 3. In the parent's space the
                                  // same path runs from the origin to (-2, 0, 0), so a tween that
                                  // took the target for a local value would fail.
                                  owner.tween().move(o, {10, 0, 4}, 1.0);
                                },
                                [](const SceneObject& o) { return o.position(); },
                                {10, 0, 3},
                                {10, 0, 4}},
                      TweenCase{"LocalAxis",
                                [](Component& owner, SceneObject& o) {
                                  o.setLocalPosition({1, 2, 3});
                                  // Axis 1 is y: 2 + 0.75 * (6 - 2) = 5, while x and z keep the 1
                                  // and 3 set above.
                                  owner.tween().moveLocalAxis(o, 1, 6.0f, 1.0);
                                },
                                [](const SceneObject& o) { return o.localPosition(); },
                                {1, 5, 3},
                                {1, 6, 3}},
                      // The shortest way from yaw 350 to yaw 10 passes through 0, not 180.
                      TweenCase{"LocalRotation",
                                [](Component& owner, SceneObject& o) {
                                  // The turn is 20 degrees, so half time stands at 350 + 0.75 * 20
                                  // = 365, read back as 5. The long way round would show 350 -
                                  // 0.75 * 340 = 95.
                                  o.setLocalEulerAngles({0, 350, 0});
                                  owner.tween().rotateLocal(o, Vec3{0, 10, 0}, 1.0);
                                },
                                [](const SceneObject& o) { return o.localEulerAngles(); },
                                {0, 5, 0},
                                {0, 10, 0},
                                true},
                      TweenCase{"WorldRotation",
                                [](Component& owner, SceneObject& o) {
                                  // The parent's yaw of 90 lies in between: the local yaw goes
                                  // from 260 to 280 while the world yaw goes from 350 to 10.
                                  o.setEulerAngles({0, 350, 0});
                                  owner.tween().rotate(o, quatFromEuler({0, 10, 0}), 1.0);
                                },
                                [](const SceneObject& o) { return o.eulerAngles(); },
                                {0, 5, 0},
                                {0, 10, 0},
                                true},
                      TweenCase{"Scale",
                                [](Component& owner, SceneObject& o) {
                                  owner.tween().scale(o, {3, 1, 2}, 1.0);
                                },
                                [](const SceneObject& o) { return o.localScale(); },
                                {2.5f, 1, 1.75f},
                                {3, 1, 2}}),
    CaseName());

using TweenTest = EngineTest;

TEST_F(TweenTest, AxisTweenLeavesTheOtherAxesToOthers) {
  SceneObject& crate = engine().createObject("Crate");
  Ticker& owner = crate.addComponent<Ticker>();
  owner.tween().moveLocalAxis(crate, 1, 6.0f, 1.0);
  engine().runFrames(10);
  // Moves x and z while the tween is running and hands y back as it was. A tween that wrote the
  // whole position would undo this on its next frame.
  crate.setLocalPosition({9, crate.localPosition().y, -4});
  engine().runFrames(kFramesPerSecond);
  EXPECT_TRUE(near(crate.localPosition(), {9, 6, -4}));
}

TEST_F(TweenTest, CompletionFiresOnceWhenTheTweenEnds) {
  SceneObject& crate = engine().createObject("Crate");
  Ticker& owner = crate.addComponent<Ticker>();
  std::vector<std::uint64_t> completions;
  TweenHandle handle = owner.tween().moveLocal(crate, {0, 3, 0}, 1.0).onComplete([&] {
    completions.push_back(engine().time().frameCount());
  });
  engine().runFrames(kFramesPerSecond - 1);
  EXPECT_TRUE(handle.isPlaying());
  EXPECT_TRUE(completions.empty());
  engine().runFrames(3 * kFramesPerSecond);
  // A single entry, frame 60, although the run went on long after it: the callback is not
  // repeated.
  EXPECT_EQ(completions, std::vector<std::uint64_t>{kFramesPerSecond});
  EXPECT_FALSE(handle.isPlaying());
}

TEST_F(TweenTest, PunchScaleShakesAndComesBackExactly) {
  SceneObject& crate = engine().createObject("Crate");
  const Vec3 original{2.0f, 1.5f, 2.0f};
  crate.setLocalScale(original);
  Ticker& owner = crate.addComponent<Ticker>();
  owner.tween().punchScale(crate, Vec3(0.5f), 1.0, 10, 1.0f);
  float widest = 0.0f;
  // Stops one frame short of the end, so the size is measured while the punch is still at work.
  for (int i = 0; i < kFramesPerSecond - 1; ++i) {
    engine().runFrame();
    widest = std::max(widest, glm::length(crate.localScale() - original));
  }
  EXPECT_GT(widest, 0.2f);
  engine().runFrames(5);
  // Compared exactly, not with near(): the end has to put back the original scale itself, since
  // rounding left over from one punch would add up over many.
  EXPECT_EQ(crate.localScale(), original);
}

TEST_F(TweenTest, TweenDiesSilentlyWithItsObject) {
  SceneObject& crate = engine().createObject("Crate");
  // The owner lives on, so it is the loss of the target that has to end the tween; the run then
  // goes on well past the time of completion.
  Ticker& owner = engine().createObject("Owner").addComponent<Ticker>();
  bool completed = false;
  TweenHandle handle =
      owner.tween().moveLocal(crate, {0, 3, 0}, 1.0).onComplete([&] { completed = true; });
  engine().runFrames(10);
  crate.destroy();
  engine().runFrames(2 * kFramesPerSecond);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(handle.isPlaying());
  EXPECT_EQ(engine().tweens().activeCount(), 0u);
  EXPECT_EQ(log().countErrors(), 0u);
}

// A TweenAnimation that moves its object from y = 1 up to y = 5 in one second.
TweenAnimation& raiseFlag(SceneObject& flag) {
  // Sets the start before the component plays, as the tween begins from where the object is.
  // Callers change further fields before the next frame, because that frame starts an animation
  // left on autoPlay.
  flag.setLocalPosition({0, 1, 0});
  auto& anim = flag.addComponent<TweenAnimation>();
  anim.kind = TweenKind::LocalPosition;
  anim.to = {0, 5, 0};
  anim.duration = 1.0f;
  return anim;
}

TEST_F(TweenTest, AnimationPlaysOnStartAndReplaysFromTheStart) {
  SceneObject& flag = engine().createObject("Flag");
  TweenAnimation& anim = raiseFlag(flag);
  engine().runFrame();  // starts it
  // The starting frame adds no progress, so these 30 frames are half the time: 1 + 0.75 * (5 - 1)
  // = 4.
  engine().runFrames(kFramesPerSecond / 2);
  EXPECT_NEAR(flag.localPosition().y, 4.0f, 1e-3f);
  EXPECT_EQ(anim.timesPlayed(), 1);

  // Replayed half way, it goes back to where it first began and takes its full time again.
  anim.replay();
  // The reset shows before a frame has run, and the full 60 frames count from here, with no extra
  // starting frame.
  EXPECT_FLOAT_EQ(flag.localPosition().y, 1.0f);
  engine().runFrames(kFramesPerSecond - 1);
  EXPECT_TRUE(anim.isPlaying());
  EXPECT_LT(flag.localPosition().y, 5.0f);
  engine().runFrame();
  EXPECT_FLOAT_EQ(flag.localPosition().y, 5.0f);
  EXPECT_FALSE(anim.isPlaying());

  // Replayed by name once finished, as a button would.
  EXPECT_TRUE(anim.invoke("replay"));
  EXPECT_FLOAT_EQ(flag.localPosition().y, 1.0f);
  engine().runFrames(kFramesPerSecond / 2);
  EXPECT_NEAR(flag.localPosition().y, 4.0f, 1e-3f);
  // Three plays: the automatic one, replay() and the replay called by name.
  EXPECT_EQ(anim.timesPlayed(), 3);
}

TEST_F(TweenTest, AnimationWaitsForPlayWhenNotAutoPlaying) {
  SceneObject& flag = engine().createObject("Flag");
  TweenAnimation& anim = raiseFlag(flag);
  anim.autoPlay = false;
  engine().runFrames(kFramesPerSecond);
  EXPECT_FLOAT_EQ(flag.localPosition().y, 1.0f);
  EXPECT_EQ(anim.timesPlayed(), 0);
  anim.play();
  engine().runFrames(kFramesPerSecond);
  EXPECT_FLOAT_EQ(flag.localPosition().y, 5.0f);
}

TEST_F(TweenTest, AnimationLoopsRestartOrComeBack) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    int frames;
    float y;
    bool playing;
  };
  // loops counts the plays after the first, so 2 gives three plays, 180 frames. At 90 frames the
  // second play is at half time: Restart gives 1 + 0.75 * 4 = 4, while Yoyo comes down from 5 with
  // the ease begun afresh, 5 - 0.75 * 4 = 2. The way up run backwards would be at 4 there.
  const Case cases[] = {
      {"restart, half way through the second play", 2, LoopType::Restart, 90, 4.0f, true},
      {"restart, after all three plays", 2, LoopType::Restart, 180, 5.0f, false},
      {"yoyo, half way back", 1, LoopType::Yoyo, 90, 2.0f, true},
      {"yoyo, back at the start", 1, LoopType::Yoyo, 120, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& flag = engine().createObject("Flag");
    TweenAnimation& anim = raiseFlag(flag);
    anim.loops = c.loops;
    anim.loopType = c.type;
    engine().runFrame();  // starts it
    engine().runFrames(static_cast<std::uint64_t>(c.frames));
    EXPECT_NEAR(flag.localPosition().y, c.y, 1e-3f);
    EXPECT_EQ(anim.isPlaying(), c.playing);
    flag.destroy();
    engine().runFrame();
  }
}

}  // namespace
}  // namespace platform::test
