// The player's body: walking, walls, falling and landing, jumping, looking with the aim
// sensitivity, footsteps, and a dead player that no longer answers the controls.

#include <gtest/gtest.h>

#include <cmath>

#include "kit_fixture.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/log.hpp"

namespace platform::test {
namespace {

class BodyTest : public KitTest {};

TEST_F(BodyTest, WalksWhereItFacesAndStopsAtAWall) {
  floor();
  // The wall's face toward the player is at z = 4.
  box("Wall", Vec3(0.0f, 1.5f, 4.5f), Vec3(10.0f, 3.0f, 1.0f));
  Player p = player();
  frames(2);
  const float startY = p.root->position().y;

  input().setMove(Vec2(0.0f, 1.0f));
  run(0.5);  // 5 m/s: about 2.5 m, well short of the wall
  EXPECT_NEAR(p.root->position().z, 2.5f, 0.15f);
  EXPECT_TRUE(p.body->grounded());

  run(2.0);  // would be 12.5 m without the wall
  const Vec3 stopped = p.root->position();
  EXPECT_LE(stopped.z, 4.0f - kPlayerRadius + 1e-3f);
  EXPECT_GE(stopped.z, 4.0f - kPlayerRadius - 0.05f);
  EXPECT_NEAR(stopped.y, startY, 0.02f);
  EXPECT_NEAR(stopped.x, 0.0f, 1e-3f);

  // Turned right by 90 degrees, forward on the stick is +x.
  p.body->setLook(90.0f, 0.0f);
  run(0.5);
  EXPECT_NEAR(p.root->position().x, 2.5f, 0.15f);
  EXPECT_NEAR(p.root->position().z, stopped.z, 1e-3f);

  // Turned by game code (a start point), it walks the new way.
  p.root->setEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
  run(0.2);
  EXPECT_NEAR(p.root->position().z, stopped.z - 1.0f, 0.1f);
  EXPECT_NEAR(p.body->yaw(), 180.0f, 1e-3f);
}

TEST_F(BodyTest, FallsUnderGravityLandsAndJumps) {
  floor();
  Player p = player(Vec3(0.0f, 5.0f, 0.0f));
  const float standing = kPlayerHeight / 2.0f;

  run(0.5);  // half a second of free fall: about 1.2 m
  EXPECT_NEAR(p.root->position().y, standing + 5.0f - 0.5f * 9.81f * 0.25f, 0.15f);
  EXPECT_FALSE(p.body->grounded());

  run(1.5);
  EXPECT_TRUE(p.body->grounded());
  EXPECT_NEAR(p.root->position().y, standing, 0.06f);
  // Standing does not store up speed for the next fall.
  EXPECT_GE(p.body->verticalSpeed(), -3.0f);

  input().setHeld(InputButton::Jump, true);
  frames(1);
  input().setHeld(InputButton::Jump, false);
  run(0.25);
  // 5 m/s up: the peak is about 1.27 m high, after about 0.5 s.
  EXPECT_GT(p.root->position().y, standing + 0.8f);
  EXPECT_FALSE(p.body->grounded());
  run(1.0);
  EXPECT_TRUE(p.body->grounded());
  EXPECT_NEAR(p.root->position().y, standing, 0.06f);
}

TEST_F(BodyTest, LookTurnsByTheInputTimesTheSensitivityAndPitchStopsAtItsLimits) {
  struct Case {
    float sensitivity;
    Vec2 look;
    float yaw;
    float pitch;
  };
  for (const Case& c :
       {Case{1.0f, {10.0f, 5.0f}, 10.0f, 5.0f}, Case{2.5f, {10.0f, 5.0f}, 25.0f, 12.5f},
        Case{0.1f, {-30.0f, -10.0f}, 357.0f, -1.0f}, Case{1.0f, {0.0f, 200.0f}, 0.0f, 80.0f},
        Case{1.0f, {0.0f, -200.0f}, 0.0f, -80.0f},
        // A broken setting must not freeze or spin the view.
        Case{std::nanf(""), {10.0f, 0.0f}, 10.0f, 0.0f}}) {
    FreshEngine run;
    Engine& e = run.engine;
    SceneObject& o = e.createObject("Player");
    o.addComponent<CharacterMover>(kPlayerRadius, kPlayerHeight);
    SceneObject& view = e.createObject("View", &o);
    auto& body = o.addComponent<PlayerBody>();
    body.gravity = 0.0f;
    body.view = view;
    e.system<Input>().setAimSensitivity(c.sensitivity);
    e.runFrame();
    e.system<Input>().addLook(c.look);
    e.runFrame();
    EXPECT_NEAR(body.yaw(), c.yaw, 1e-3f) << c.sensitivity << " " << c.look.x;
    EXPECT_NEAR(body.pitch(), c.pitch, 1e-3f) << c.sensitivity << " " << c.look.y;
    // The body turns about the vertical only; the view looks up for a positive pitch.
    EXPECT_NEAR(o.forward().y, 0.0f, 1e-4f);
    EXPECT_NEAR(view.forward().y, std::sin(c.pitch * 3.14159265f / 180.0f), 1e-3f);
  }
}

TEST_F(BodyTest, AFootstepEveryStrideOnTheGroundAndOneOnLanding) {
  floor();
  Player p = player(Vec3(0.0f, 1.0f, 0.0f));
  p.body->strideLength = 2.0f;
  engine().system<Audio>().addClip(AudioClip::silent("step", 60.0));
  auto& steps = p.root->addComponent<SoundSource>();
  steps.setPlayOnAwake(false);
  steps.setClip("step");
  p.body->footsteps = steps;
  run(1.0);
  EXPECT_EQ(p.body->footstepsPlayed(), 1);  // the landing

  run(1.0);
  EXPECT_EQ(p.body->footstepsPlayed(), 1);  // standing still is silent

  input().setMove(Vec2(0.0f, 1.0f));
  run(2.1);  // 10.5 m at 5 m/s: five strides
  EXPECT_EQ(p.body->footstepsPlayed(), 6);
  EXPECT_EQ(steps.voiceCount(), 6u);
}

TEST_F(BodyTest, ADeadPlayerIgnoresTheControlsButStillFalls) {
  floor();
  Player p = player(Vec3(0.0f, 2.0f, 0.0f));
  DamageInfo fatal;
  fatal.amount = 500.0f;
  p.health->takeDamage(fatal);
  input().setMove(Vec2(1.0f, 0.0f));
  input().addLook(Vec2(45.0f, 0.0f));
  run(1.0);
  EXPECT_NEAR(p.root->position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(p.body->yaw(), 0.0f, 1e-3f);
  EXPECT_TRUE(p.body->grounded());
}

TEST_F(BodyTest, WithoutAMoverTheBodySaysSoOnceAndStaysPut) {
  SceneObject& o = object("Ghost", Vec3(0.0f, 3.0f, 0.0f));
  o.addComponent<PlayerBody>();
  run(0.5);
  EXPECT_EQ(engine().log().count("Player body 'Ghost' has no character mover; it cannot move"), 1u);
  EXPECT_NEAR(o.position().y, 3.0f, 1e-6f);
}

}  // namespace
}  // namespace platform::test
