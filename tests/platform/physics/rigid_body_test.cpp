// Rigid bodies: gravity settings, forces, teleports by game code, switching a body off, and a
// kinematic body shoving a dynamic one.

#include <gtest/gtest.h>

#include <string>

#include "physics_fixture.hpp"
#include "platform/engine/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/plane_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace platform::test {
namespace {

// Checks how a body's speed and place follow from gravity and forces, and from game code that
// moves its object or switches it off. The tests build a small scene, advance it with steps() and
// compare positions and velocities with values worked out by hand or by fallenAfter(). ball()
// gives the sphere its collider first and its body second. In the shoving test a StepDriver moves
// the door before the world steps, and Recorder components keep what each side heard.
class RigidBodyTest : public PhysicsTest {
 protected:
  RigidBody& ball(Vec3 at) {
    SceneObject& o = object("Ball", at);
    o.addComponent<SphereCollider>(0.5f);
    return o.addComponent<RigidBody>();
  }
};

// Height after `n` steps of a fall from rest under `g`, by the same step rule the bodies use.
float fallenAfter(int n, float g) {
  const double dt = GameTime::kPhysicsStep;
  double v = 0.0;
  double y = 0.0;
  for (int i = 0; i < n; ++i) {
    // Speed is updated before height, so n steps fall g * dt * dt * n * (n + 1) / 2. At 9.81 and
    // 0.02 s, 25 steps give 1.275 m; the continuous formula's 1.226 m would miss the 1e-3
    // tolerance used below.
    v -= g * dt;
    y += v * dt;
  }
  return static_cast<float>(y);
}

TEST_F(RigidBodyTest, FallsByTheWorldsGravityUnlessItIgnoresIt) {
  struct Case {
    const char* name;
    Vec3 gravity;
    bool useGravity;
    float expectedG;
  };
  const Case cases[] = {
      {"default gravity", PhysicsWorld::kDefaultGravity, true, 9.81f},
      {"moon gravity", Vec3(0.0f, -1.62f, 0.0f), true, 1.62f},
      {"gravity off for the body", PhysicsWorld::kDefaultGravity, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own engine, or the gravity and ball of the case before would carry over.
    // References into the old engine die here, so the world and the body are fetched afterwards.
    restart();
    world().setGravity(c.gravity);
    RigidBody& body = ball(Vec3(0.0f, 100.0f, 0.0f));
    body.setUseGravity(c.useGravity);

    steps(25);

    EXPECT_NEAR(body.object().position().y, 100.0f + fallenAfter(25, c.expectedG), 1e-3f);
    EXPECT_NEAR(body.velocity().y, -c.expectedG * 25 * GameTime::kPhysicsStep, 1e-3f);
  }
}

TEST_F(RigidBodyTest, ForcesAndImpulsesChangeVelocityByMass) {
  RigidBody& body = ball(kVecZero);
  body.setUseGravity(false);
  body.setMass(2.0f);

  body.addForce(Vec3(4.0f, 0.0f, 0.0f), ForceMode::Impulse);
  // 4 N s on 2 kg is 2 m/s, and it must show before any step has run.
  EXPECT_NEAR(body.velocity().x, 2.0f, 1e-5f);

  // A force lasts one step: 10 N on 2 kg for 0.02 s.
  body.addForce(Vec3(0.0f, 0.0f, 10.0f));
  steps(3);
  // This is 0.1 m/s after three steps; a force that stayed on would have given 0.3.
  EXPECT_NEAR(body.velocity().z, 10.0f / 2.0f * GameTime::kPhysicsStep, 1e-5f);
  EXPECT_NEAR(body.velocity().x, 2.0f, 1e-5f);
}

TEST_F(RigidBodyTest, MovingTheObjectTeleportsTheBodyAndKeepsItsVelocity) {
  RigidBody& body = ball(kVecZero);
  body.setUseGravity(false);
  body.setVelocity(Vec3(5.0f, 0.0f, 0.0f));
  steps(10);

  body.object().setPosition(Vec3(0.0f, 0.0f, 30.0f));
  steps(10);

  // The teleport also put x back to 0, so only the 1 m of the last ten steps is left.
  const float travelled = 5.0f * 10 * static_cast<float>(GameTime::kPhysicsStep);
  EXPECT_TRUE(near(body.object().position(), Vec3(travelled, 0.0f, 30.0f), 1e-3f));
  EXPECT_TRUE(near(body.velocity(), Vec3(5.0f, 0.0f, 0.0f), 1e-4f));
}

TEST_F(RigidBodyTest, SwitchedOffBodyLeavesItsColliderStandingWhereItWas) {
  RigidBody& body = ball(Vec3(0.0f, 50.0f, 0.0f));
  steps(10);
  const Vec3 stoppedAt = body.object().position();
  const Vec3 falling = body.velocity();
  ASSERT_LT(stoppedAt.y, 50.0f);

  body.setEnabled(false);
  EXPECT_FALSE(body.isSimulated());
  EXPECT_EQ(body.object().getComponent<SphereCollider>()->attachedBody(), nullptr);
  steps(10);
  // Compared exactly: ten steps with the body off must not move the object at all.
  EXPECT_EQ(body.object().position(), stoppedAt);
  const auto hit = world().raycast(Vec3(0.0f, 60.0f, 0.0f), -kVecUp);
  ASSERT_TRUE(hit.has_value());
  // The ray comes down on the top of the 0.5 m sphere, so the collider still answers queries
  // without its body.
  EXPECT_NEAR(hit->point.y, stoppedAt.y + 0.5f, 1e-3f);

  // Back on, it carries on falling as fast as it was.
  body.setEnabled(true);
  EXPECT_TRUE(near(body.velocity(), falling, 1e-4f));
  steps(1);
  EXPECT_LT(body.object().position().y, stoppedAt.y);
}

TEST_F(RigidBodyTest, KinematicBodyShovesADynamicOneAndBothHearTheCollision) {
  object("Ground").addComponent<PlaneCollider>();
  SceneObject& crate = object("Crate", Vec3(2.0f, 0.5f, 0.0f));
  crate.addComponent<BoxCollider>();
  crate.addComponent<RigidBody>();
  auto& crateSeen = crate.addComponent<Recorder>(&world());

  // The door is 1 m high and centred at 0.6, so its underside clears the ground by 0.1 m and the
  // crate can be its first contact.
  SceneObject& door = object("Door", Vec3(0.0f, 0.6f, 0.0f));
  door.addComponent<BoxCollider>(Vec3(1.0f, 1.0f, 3.0f));
  auto& doorBody = door.addComponent<RigidBody>();
  doorBody.setKinematic(true);
  auto& doorSeen = door.addComponent<Recorder>(&world());
  door.addComponent<StepDriver>(
      [](SceneObject& o) { o.setPosition(o.position() + Vec3(0.05f, 0.0f, 0.0f)); });

  steps(60);

  // The door went 3 m; its face reached the crate after 1 m, in the 20th step.
  EXPECT_NEAR(door.position().x, 3.0f, 1e-3f);
  // Two 1 m boxes that touch are 1 m apart at their centres; 0.9 leaves 10 cm for overlap while
  // pushing.
  EXPECT_GT(crate.position().x, door.position().x + 0.9f);
  EXPECT_NEAR(doorBody.velocity().x, 0.05f / GameTime::kPhysicsStep, 1e-2f);
  const Seen* crateHit = nullptr;
  // The crate also stands on the ground and may report that first, so the search takes its
  // earliest event with the door.
  for (const Seen& s : crateSeen.seen) {
    if (s.other.get() == &door && !crateHit)
      crateHit = &s;
  }
  ASSERT_NE(crateHit, nullptr);
  EXPECT_NEAR(static_cast<double>(crateHit->step), 20.0, 1.0);
  EXPECT_TRUE(near(crateHit->contact.normal, kVecRight, 1e-3f));  // from the door to the crate
  EXPECT_NEAR(crateHit->contact.relativeVelocity.x, 0.05f / GameTime::kPhysicsStep, 0.1f);
  ASSERT_FALSE(doorSeen.seen.empty());
  EXPECT_EQ(doorSeen.seen.front().kind, "collision");
  EXPECT_EQ(doorSeen.seen.front().other.get(), &crate);
  EXPECT_EQ(doorSeen.seen.front().step, crateHit->step);
}

TEST_F(RigidBodyTest, BodyWithOnlyAPlaneIsAnErrorLineAndStaysPut) {
  SceneObject& floor = object("Floor");
  floor.addComponent<PlaneCollider>();
  auto& body = floor.addComponent<RigidBody>();

  steps(5);

  EXPECT_FALSE(body.isSimulated());
  EXPECT_EQ(floor.position(), kVecZero);
  EXPECT_TRUE(engine().log().contains(
      "RigidBody of 'Floor' has only plane or heightfield colliders, which never move"));
}

}  // namespace
}  // namespace platform::test
