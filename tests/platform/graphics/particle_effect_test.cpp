#include "platform/graphics/particle_effect.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform {
namespace {

class ParticleEffectTest : public ::testing::Test {
 protected:
  // An effect on an active object, in the state a scene builder would leave it.
  ParticleEffect& addEffect(bool playOnAwake) {
    SceneObject& o = engine_.createObject("Sparks");
    o.setActive(false);
    auto& fx = o.addComponent<ParticleEffect>();
    fx.setPlayOnAwake(playOnAwake);
    o.setActive(true);
    return fx;
  }

  test::FreshEngine fixture_;
  Engine& engine_ = fixture_.engine;
};

TEST_F(ParticleEffectTest, PlaysOnActivationOnlyWhenAskedTo) {
  for (bool onAwake : {true, false}) {
    ParticleEffect& fx = addEffect(onAwake);
    EXPECT_EQ(fx.isPlaying(), onAwake) << onAwake;
    // Hidden: it stops; shown again: it plays again only if it plays on awake.
    fx.play();
    fx.object().setActive(false);
    EXPECT_FALSE(fx.isPlaying()) << onAwake;
    fx.object().setActive(true);
    EXPECT_EQ(fx.isPlaying(), onAwake) << onAwake;
    fx.setEnabled(false);
    EXPECT_FALSE(fx.isPlaying()) << onAwake;
  }
}

TEST_F(ParticleEffectTest, PlayStartsOverAndIsIgnoredWhileHidden) {
  ParticleEffect& fx = addEffect(false);
  fx.play();
  engine_.runFrames(30);
  EXPECT_NEAR(fx.elapsed(), 0.5, 1e-9);
  fx.play();  // already playing: starts over
  EXPECT_EQ(fx.elapsed(), 0.0);
  engine_.runFrames(6);
  EXPECT_NEAR(fx.elapsed(), 0.1, 1e-9);

  fx.stop();
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_EQ(fx.elapsed(), 0.0);

  fx.object().setActive(false);
  fx.play();
  EXPECT_FALSE(fx.isPlaying());
  fx.object().setActive(true);
  fx.setEnabled(false);
  fx.play();
  EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticleEffectTest, StopsByItselfAfterItsDurationOfGameTime) {
  struct Case {
    const char* what;
    double duration;
    float scale;
    bool loop;
    int stopFrame;  // first frame after play() at which it no longer plays; 0: never (in 600)
  };
  const std::vector<Case> cases = {
      {"half a second at full speed", 0.5, 1.0f, false, 30},
      {"half a second at half speed", 0.5, 0.5f, false, 60},
      {"paused", 0.5, 0.0f, false, 0},
      {"no duration", 0.0, 1.0f, false, 0},
      {"looping", 0.5, 1.0f, true, 0},
  };
  for (const auto& c : cases) {
    test::FreshEngine fresh;
    Engine& engine = fresh.engine;
    engine.time().setScale(c.scale);
    auto& fx = engine.createObject("Smoke").addComponent<ParticleEffect>();
    fx.stop();
    fx.setDuration(c.duration);
    fx.setLoop(c.loop);
    // Played a while into the run, when game time and unscaled time have drifted apart.
    engine.runFrames(30);
    fx.play();
    ASSERT_TRUE(fx.isPlaying()) << c.what;
    int stoppedAt = 0;
    for (int frame = 1; frame <= 600 && stoppedAt == 0; ++frame) {
      engine.runFrame();
      if (!fx.isPlaying())
        stoppedAt = frame;
      // A looping effect starts each cycle over, so it never shows more than one cycle.
      if (c.loop) {
        ASSERT_LT(fx.elapsed(), c.duration) << c.what << " at frame " << frame;
      }
    }
    EXPECT_EQ(stoppedAt, c.stopFrame) << c.what;
  }
}

}  // namespace
}  // namespace platform
