// Bodies under gravity and drag: when a falling ball meets the ground, what both sides hear,
// and a frozen clock.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "physics_fixture.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/plane_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace platform::test {
namespace {

enum class Ground { Plane, Box };

constexpr float kRadius = 0.5f;
constexpr float kDropHeight = 10.0f;

struct Expected {
  std::uint64_t step = 0;  // the first step that ends with the ball at or below the ground
  double speed = 0.0;      // how fast it falls then
};

// Where a ball dropped from rest reaches the ground, by the drag model the bodies use: each
// step the velocity is divided by (1 + drag dt), gains gravity, then moves the ball.
Expected expectedLanding(float drag) {
  const double dt = GameTime::kPhysicsStep;
  double v = 0.0;
  double y = kDropHeight;
  for (std::uint64_t step = 1; step < 10000; ++step) {
    v = v / (1.0 + drag * dt) - 9.81 * dt;
    y += v * dt;
    if (y - kRadius <= 0.0)
      return {step, -v};
  }
  return {};
}

class FallTest : public PhysicsTest {
 protected:
  struct Landing {
    std::uint64_t step = 0;
    int ballEnters = 0;
    int groundEnters = 0;
    float restingY = 0.0f;
  };

  Landing drop(float drag, Ground ground) {
    restart();
    SceneObject& floor = object("Ground");
    floor.setTag("Ground");
    if (ground == Ground::Plane) {
      floor.addComponent<PlaneCollider>();
    } else {
      floor.setPosition(Vec3(0.0f, -1.0f, 0.0f));
      floor.addComponent<BoxCollider>(Vec3(20.0f, 2.0f, 20.0f));
    }
    auto& floorSeen = floor.addComponent<Recorder>(&world());

    SceneObject& ball = object("Ball", Vec3(0.0f, kDropHeight, 0.0f));
    ball.setTag("Ball");
    auto& sphere = ball.addComponent<SphereCollider>(kRadius);
    ball.addComponent<RigidBody>().setDrag(drag);
    auto& ballSeen = ball.addComponent<Recorder>(&world());

    steps(expectedLanding(drag).step + 100);

    Landing out;
    out.ballEnters = ballSeen.count("collision");
    out.groundEnters = floorSeen.count("collision");
    out.restingY = ball.position().y;
    if (ballSeen.seen.empty() || floorSeen.seen.empty())
      return out;
    out.step = ballSeen.seen.front().step;

    const Contact& onBall = ballSeen.seen.front().contact;
    const Contact& onGround = floorSeen.seen.front().contact;
    EXPECT_EQ(onBall.object.get(), &floor);
    EXPECT_EQ(onBall.tag, "Ground");
    EXPECT_EQ(onGround.object.get(), &ball);
    EXPECT_EQ(onGround.collider.get(), &sphere);
    EXPECT_EQ(onGround.tag, "Ball");
    EXPECT_EQ(floorSeen.seen.front().step, out.step);
    // Normals point from the other side toward the one hearing it.
    EXPECT_TRUE(near(onBall.normal, kVecUp, 1e-3f));
    EXPECT_TRUE(near(onGround.normal, -kVecUp, 1e-3f));
    // Between the ground's surface and the bottom of the ball, which a fast fall sinks in a little.
    EXPECT_LE(onBall.point.y, 0.01f);
    EXPECT_GE(onBall.point.y, -kRadius);
    // To the ball the ground comes up as fast as the ball fell; to the ground the ball comes down.
    const double speed = expectedLanding(drag).speed;
    EXPECT_NEAR(onBall.relativeVelocity.y, speed, 0.5);
    EXPECT_NEAR(onGround.relativeVelocity.y, -speed, 0.5);
    return out;
  }
};

TEST_F(FallTest, BallLandsOnceWhenGravityAndDragSayAndDragMakesItLater) {
  struct Case {
    const char* name;
    float drag;
    Ground ground;
  };
  const Case cases[] = {
      {"no drag onto a plane", 0.0f, Ground::Plane},
      {"drag 1.5 onto a plane", 1.5f, Ground::Plane},
      {"drag 1.5 onto a box", 1.5f, Ground::Box},
  };
  std::map<std::string, std::uint64_t> landed;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Landing l = drop(c.drag, c.ground);
    const std::uint64_t expected = expectedLanding(c.drag).step;
    EXPECT_EQ(l.ballEnters, 1);
    EXPECT_EQ(l.groundEnters, 1);
    EXPECT_GE(l.step + 2, expected);
    EXPECT_LE(l.step, expected + 2);
    EXPECT_NEAR(l.restingY, kRadius, 0.02f);
    landed[c.name] = l.step;
  }
  EXPECT_GT(landed["drag 1.5 onto a plane"], landed["no drag onto a plane"] + 10);
}

TEST_F(FallTest, FrozenClockRunsNoStepsAndMovesNothing) {
  object("Ground").addComponent<PlaneCollider>();
  SceneObject& ball = object("Ball", Vec3(0.0f, 5.0f, 0.0f));
  ball.addComponent<SphereCollider>();
  ball.addComponent<RigidBody>();
  SceneObject& zone = object("Zone", Vec3(0.0f, 5.0f, 0.0f));
  zone.addComponent<BoxCollider>(Vec3(3.0f)).setTrigger(true);
  auto& seen = zone.addComponent<Recorder>(&world());
  int physicsSteps = 0;
  zone.addComponent<StepDriver>([&](SceneObject&) { ++physicsSteps; });

  engine().time().setScale(0.0f);
  engine().runFrames(120);

  EXPECT_EQ(world().stepCount(), 0u);
  EXPECT_EQ(physicsSteps, 0);
  EXPECT_EQ(ball.position(), Vec3(0.0f, 5.0f, 0.0f));
  EXPECT_TRUE(seen.seen.empty());

  engine().time().setScale(1.0f);
  engine().runFrames(30);

  EXPECT_EQ(physicsSteps, static_cast<int>(world().stepCount()));
  EXPECT_GT(world().stepCount(), 0u);
  EXPECT_LT(ball.position().y, 5.0f);
  EXPECT_EQ(seen.count("enter"), 1);
}

TEST_F(FallTest, RestingBodiesTouchOnceNotEveryStep) {
  object("Ground").addComponent<PlaneCollider>();
  SceneObject& crate = object("Crate", Vec3(0.0f, 0.5f, 0.0f));
  crate.addComponent<BoxCollider>();
  crate.addComponent<RigidBody>();
  auto& seen = crate.addComponent<Recorder>(&world());

  steps(200);

  EXPECT_EQ(seen.count("collision"), 1);
  EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);
}

// Static colliders never move by themselves, so the world works out their bounds only when game
// code moves them, here through the object they hang under: a shelf slid under a falling crate
// catches it, and slid away again lets it fall.
TEST_F(FallTest, StaticGroundMovedByGameCodeCatchesAndDropsBodiesWhereItNowIs) {
  SceneObject& rig = object("Rig", Vec3(10.0f, 0.0f, 0.0f));
  SceneObject& shelf = rig.createChild("Shelf");
  shelf.setLocalPosition(Vec3(0.0f, -1.0f, 0.0f));
  shelf.addComponent<BoxCollider>(Vec3(4.0f, 2.0f, 4.0f));
  SceneObject& crate = object("Crate", Vec3(0.0f, 3.0f, 0.0f));
  crate.addComponent<BoxCollider>();
  crate.addComponent<RigidBody>();
  auto& seen = crate.addComponent<Recorder>(&world());

  steps(5);
  rig.setPosition(kVecZero);
  steps(100);
  EXPECT_EQ(seen.count("collision"), 1);
  EXPECT_NEAR(crate.position().y, 0.5f, 0.02f) << "resting on the shelf's top";

  rig.setPosition(Vec3(10.0f, 0.0f, 0.0f));
  steps(50);
  EXPECT_LT(crate.position().y, -1.0f) << "falling where the shelf was";
}

}  // namespace
}  // namespace platform::test
