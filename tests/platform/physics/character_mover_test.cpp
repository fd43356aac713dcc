// The character mover: sliding along walls, standing on every kind of ground, steps, slopes,
// and getting out of a wall it was put into.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>
#include <vector>

#include "physics_fixture.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/character_mover.hpp"
#include "platform/physics/heightfield_collider.hpp"
#include "platform/physics/plane_collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace platform::test {
namespace {

constexpr float kRadius = 0.5f;
constexpr float kHeight = 2.0f;
// Movers keep a small gap to what they stop against.
constexpr float kGap = 0.03f;

class MoverTest : public PhysicsTest {
 protected:
  CharacterMover& mover(Vec3 at) {
    return object("Player", at).addComponent<CharacterMover>(kRadius, kHeight);
  }
  SceneObject& wall(const std::string& name, Vec3 at, Vec3 size, float yawDegrees = 0.0f) {
    SceneObject& o = object(name, at);
    o.setEulerAngles(Vec3(0.0f, yawDegrees, 0.0f));
    o.addComponent<BoxCollider>(size);
    return o;
  }
  // A 40 m floor whose top is at y = 0.
  void floor() { wall("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(40.0f, 1.0f, 40.0f)); }
};

// A wall turned by `yaw`; the mover walks into it at an angle, without gravity.
class MoverWallTest : public MoverTest, public ::testing::WithParamInterface<float> {};

TEST_P(MoverWallTest, MovingDiagonallyIntoAWallKeepsTheAlongWallPart) {
  const float yaw = GetParam();
  const Quat turn = quatFromEuler(Vec3(0.0f, yaw, 0.0f));
  const Vec3 normal = turn * Vec3(-1.0f, 0.0f, 0.0f);  // wall face, toward the mover
  const Vec3 along = turn * kVecForward;
  // The face is 2 m from the mover's centre; the wall is thick and long.
  wall("Wall", -normal * 3.0f, Vec3(2.0f, 4.0f, 30.0f), yaw);
  CharacterMover& m = mover(kVecZero);

  const Vec3 delta = -normal * 3.0f + along * 1.5f;  // into the wall and along it
  m.move(delta);

  const Vec3 p = m.object().position();
  const float fromFace = 2.0f - glm::dot(p, -normal);
  EXPECT_GE(fromFace, kRadius - 1e-3f);
  EXPECT_LE(fromFace, kRadius + kGap);
  EXPECT_NEAR(glm::dot(p, along), 1.5f, 1e-3f);
  EXPECT_NEAR(p.y, 0.0f, 1e-4f);
  EXPECT_FALSE(m.isGrounded());

  // Pressing on along the wall keeps sliding, never into it.
  for (int i = 0; i < 10; ++i)
    m.move(-normal * 0.3f + along * 0.2f);
  const Vec3 q = m.object().position();
  EXPECT_NEAR(glm::dot(q, along), 1.5f + 10 * 0.2f, 1e-2f);
  EXPECT_GE(2.0f - glm::dot(q, -normal), kRadius - 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Yaws, MoverWallTest, ::testing::Values(0.0f, 30.0f, 45.0f, 90.0f, 200.0f));

TEST_F(MoverTest, CornerStopsBothWays) {
  wall("East", Vec3(2.0f, 0.0f, 0.0f), Vec3(1.0f, 4.0f, 10.0f));
  wall("North", Vec3(0.0f, 0.0f, 2.0f), Vec3(10.0f, 4.0f, 1.0f));
  CharacterMover& m = mover(kVecZero);

  for (int i = 0; i < 10; ++i)
    m.move(Vec3(0.4f, 0.0f, 0.3f));

  const Vec3 p = m.object().position();
  EXPECT_GE(p.x, 1.5f - kRadius - kGap);
  EXPECT_LE(p.x, 1.5f - kRadius + 1e-3f);
  EXPECT_GE(p.z, 1.5f - kRadius - kGap);
  EXPECT_LE(p.z, 1.5f - kRadius + 1e-3f);
}

enum class GroundKind { Box, Plane, Heightfield };

struct GroundCase {
  const char* name;
  GroundKind kind;
  float top;  // height of the walkable surface
};

class MoverGroundTest : public MoverTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(MoverGroundTest, FallsOntoTheGroundAndStandsOnIt) {
  const GroundCase& c = GetParam();
  switch (c.kind) {
    case GroundKind::Box:
      wall("Ground", Vec3(0.0f, c.top - 1.0f, 0.0f), Vec3(10.0f, 2.0f, 10.0f));
      break;
    case GroundKind::Plane:
      object("Ground", Vec3(0.0f, c.top, 0.0f)).addComponent<PlaneCollider>();
      break;
    case GroundKind::Heightfield: {
      auto& terrain =
          object("Ground", Vec3(-10.0f, 0.0f, -10.0f)).addComponent<HeightfieldCollider>();
      terrain.setSpacing(5.0f);
      terrain.setHeights(5, 5, std::vector<float>(25, c.top));
      break;
    }
  }
  CharacterMover& m = mover(Vec3(0.0f, c.top + 4.0f, 0.0f));

  m.move(Vec3(0.0f, -0.2f, 0.0f));
  EXPECT_FALSE(m.isGrounded());
  for (int i = 0; i < 30; ++i)
    m.move(Vec3(0.0f, -0.2f, 0.0f));

  const float standing = c.top + kHeight / 2.0f;
  EXPECT_TRUE(m.isGrounded());
  EXPECT_GE(m.object().position().y, standing - 1e-3f);
  EXPECT_LE(m.object().position().y, standing + kGap);

  // Walking about under gravity keeps it on the ground, at the same height.
  for (int i = 0; i < 20; ++i) {
    m.move(Vec3(0.15f, -0.05f, 0.1f));
    EXPECT_TRUE(m.isGrounded()) << "move " << i;
  }
  EXPECT_NEAR(m.object().position().x, 20 * 0.15f, 1e-3f);
  EXPECT_NEAR(m.object().position().z, 20 * 0.1f, 1e-3f);
  EXPECT_GE(m.object().position().y, standing - 1e-3f);
  EXPECT_LE(m.object().position().y, standing + kGap);
}

INSTANTIATE_TEST_SUITE_P(Grounds, MoverGroundTest,
                         ::testing::Values(GroundCase{"Box", GroundKind::Box, 0.0f},
                                           GroundCase{"Plane", GroundKind::Plane, 1.0f},
                                           GroundCase{"Heightfield", GroundKind::Heightfield,
                                                      0.5f}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// Terrain 16 m square, flat at y = 0 but for a ridge 3 m high whose steep face rises from x = 3
// to x = 4 (72 degrees, a wall). Long single moves sweep across many of its cells at once.
TEST_F(MoverTest, OnTerrainLongMovesStopAtSteepFacesAndLandOnTheGround) {
  constexpr int kSide = 17;
  std::vector<float> heights(kSide * kSide, 0.0f);
  for (int row = 0; row < kSide; ++row) {
    for (int col = 12; col < kSide; ++col)
      heights[row * kSide + col] = 3.0f;
  }
  auto& terrain = object("Terrain", Vec3(-8.0f, 0.0f, -8.0f)).addComponent<HeightfieldCollider>();
  terrain.setSpacing(1.0f);
  terrain.setHeights(kSide, kSide, heights);
  const float standing = kHeight / 2.0f;

  // Dropped from 20 m in one move, it lands on the ground and stands there.
  CharacterMover& faller = mover(Vec3(-4.5f, 20.0f, -3.5f));
  faller.move(Vec3(0.0f, -30.0f, 0.0f));
  EXPECT_TRUE(faller.isGrounded());
  EXPECT_GE(faller.object().position().y, standing - 1e-3f);
  EXPECT_LE(faller.object().position().y, standing + kGap);
  faller.setEnabled(false);

  // Walked 8 m at the ridge in one move, straight and at a slant, it stops at the face.
  for (const float dz : {0.0f, 3.0f}) {
    SCOPED_TRACE(::testing::Message() << "sideways " << dz);
    CharacterMover& walker = mover(Vec3(-3.0f, standing + 0.01f, -2.0f));
    walker.move(Vec3(0.0f, -0.05f, 0.0f));
    ASSERT_TRUE(walker.isGrounded());
    walker.move(Vec3(8.0f, -0.05f, dz));
    const Vec3 p = walker.object().position();
    EXPECT_GT(p.x, 2.0f) << "it walks up to the face";
    EXPECT_LT(p.x, 3.6f) << "it does not pass through the face";
    EXPECT_LT(p.y, standing + walker.stepOffset() + kGap) << "it does not climb the face";
    EXPECT_NEAR(p.z, -2.0f + dz, 0.5f + dz) << "it slides along the face, never back";
    walker.setEnabled(false);
  }

  // A ray from high above lands on the ridge's top.
  const auto hit = world().raycast(Vec3(6.0f, 50.0f, 6.0f), Vec3(0.0f, -1.0f, 0.0f));
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->point.y, 3.0f, 1e-3f);
}

struct LedgeCase {
  const char* name;
  float height;
  bool climbs;
};

class MoverLedgeTest : public MoverTest, public ::testing::WithParamInterface<LedgeCase> {};

TEST_P(MoverLedgeTest, WalksUpLedgesNoHigherThanTheStepOffset) {
  const LedgeCase& c = GetParam();
  floor();
  // The ledge's near edge is at x = 2.
  wall("Ledge", Vec3(6.0f, c.height / 2.0f, 0.0f), Vec3(8.0f, c.height, 8.0f));
  CharacterMover& m = mover(Vec3(0.0f, kHeight / 2.0f, 0.0f));
  ASSERT_FLOAT_EQ(m.stepOffset(), 0.3f);

  for (int i = 0; i < 40; ++i)
    m.move(Vec3(0.1f, -0.1f, 0.0f));

  const Vec3 p = m.object().position();
  EXPECT_TRUE(m.isGrounded());
  if (c.climbs) {
    EXPECT_NEAR(p.x, 4.0f, 1e-2f);
    EXPECT_GE(p.y, c.height + kHeight / 2.0f - 1e-3f);
    EXPECT_LE(p.y, c.height + kHeight / 2.0f + kGap);
  } else {
    EXPECT_LE(p.x, 2.0f - kRadius + 1e-3f);
    EXPECT_GE(p.x, 2.0f - kRadius - kGap);
    EXPECT_LE(p.y, kHeight / 2.0f + kGap);
  }
}

INSTANTIATE_TEST_SUITE_P(Ledges, MoverLedgeTest,
                         ::testing::Values(LedgeCase{"Curb", 0.2f, true},
                                           LedgeCase{"AtTheLimit", 0.28f, true},
                                           LedgeCase{"Crate", 0.6f, false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

struct SlopeCase {
  const char* name;
  float degrees;
  bool climbs;
};

class MoverSlopeTest : public MoverTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(MoverSlopeTest, ClimbsWalkableSlopesOnly) {
  const SlopeCase& c = GetParam();
  floor();
  // A ramp rising along +x whose surface meets the floor at x = 1.
  const float a = glm::radians(c.degrees);
  SceneObject& ramp = object("Ramp", Vec3(1.0f + 0.5f * std::sin(a), -0.5f * std::cos(a), 0.0f));
  ramp.setEulerAngles(Vec3(0.0f, 0.0f, c.degrees));
  ramp.addComponent<BoxCollider>(Vec3(12.0f, 1.0f, 8.0f));
  CharacterMover& m = mover(Vec3(-1.0f, kHeight / 2.0f, 0.0f));

  for (int i = 0; i < 40; ++i)
    m.move(Vec3(0.1f, -0.1f, 0.0f));

  const Vec3 p = m.object().position();
  if (c.climbs) {
    // Well up the ramp, and standing on it.
    EXPECT_GT(p.x, 2.0f);
    EXPECT_GT(p.y, kHeight / 2.0f + (p.x - 1.0f) * std::tan(a) * 0.8f);
    EXPECT_TRUE(m.isGrounded());
  } else {
    // Held at the foot: no higher than one step offset.
    EXPECT_LT(p.x, 1.0f);
    EXPECT_LT(p.y, kHeight / 2.0f + m.stepOffset() + kGap);
  }
}

INSTANTIATE_TEST_SUITE_P(Slopes, MoverSlopeTest,
                         ::testing::Values(SlopeCase{"Gentle", 20.0f, true},
                                           SlopeCase{"Walkable", 40.0f, true},
                                           SlopeCase{"Steep", 60.0f, false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(MoverTest, PutHalfIntoAWallItIsPushedOutByItsNextMove) {
  wall("Wall", Vec3(1.0f, 0.0f, 0.0f), Vec3(1.0f, 4.0f, 10.0f));
  CharacterMover& m = mover(Vec3(0.3f, 0.0f, 0.0f));  // 0.7 m into the wall's face at x = 0.5

  m.move(kVecZero);

  EXPECT_LE(m.object().position().x, 0.5f - kRadius + 1e-3f);
  EXPECT_GE(m.object().position().x, 0.5f - kRadius - kGap);
}

TEST_F(MoverTest, DisabledMoverDoesNotMove) {
  CharacterMover& m = mover(kVecZero);
  m.setEnabled(false);

  m.move(Vec3(1.0f, 0.0f, 0.0f));

  EXPECT_EQ(m.object().position(), kVecZero);
}

TEST_F(MoverTest, PassesThroughTriggersAndIgnoresItsOwnColliders) {
  SceneObject& zone = wall("Zone", Vec3(2.0f, 0.0f, 0.0f), Vec3(1.0f, 4.0f, 4.0f));
  zone.getComponent<BoxCollider>()->setTrigger(true);
  CharacterMover& m = mover(kVecZero);
  m.object().createChild("Rifle").addComponent<BoxCollider>(Vec3(0.2f, 0.2f, 3.0f));
  m.object().addComponent<BoxCollider>(Vec3(1.5f)).setTrigger(true);

  m.move(Vec3(4.0f, 0.0f, 0.0f));

  EXPECT_NEAR(m.object().position().x, 4.0f, 1e-4f);
}

// A mover asks the same of the world each time it is pressed against the same thing (a player
// standing still asks it every frame), and the world may keep the answer; whatever changes
// around it, the next move meets the world as it is then: the same as in a world that had been
// that way all along.
class MoverRepeatTest;
struct RepeatCase {
  std::string name;
  Vec3 start;
  Vec3 delta;  // the move made again and again
  std::function<void(MoverRepeatTest&)> before;
  std::function<void(MoverRepeatTest&)> change;  // in the world the mover was pressed in
  std::function<void(MoverRepeatTest&)> after;   // a world built as it is after the change
};

class MoverRepeatTest : public MoverTest, public ::testing::WithParamInterface<RepeatCase> {
 public:
  using MoverTest::floor;
  using MoverTest::wall;
  using PhysicsTest::engine;
  SceneObject& find(const std::string& name) { return *engine().find(name); }
  // A wall whose west face is at x - 1.
  void eastWall(float x = 1.5f) { wall("Wall", Vec3(x, 1.0f, 0.0f), Vec3(2.0f, 4.0f, 10.0f)); }
  void crate() { wall("Crate", Vec3(0.6f, 0.0f, 0.0f), Vec3(1.0f)); }
  void lowered() { find("Floor").setPosition(Vec3(0.0f, -1.5f, 0.0f)); }
  void raised() { find("Floor").setPosition(Vec3(0.0f, -0.45f, 0.0f)); }
  void floorATrigger() { find("Floor").getComponent<BoxCollider>()->setTrigger(true); }
  void grown() { find("Player").getComponent<CharacterMover>()->setRadius(0.8f); }
};

const Vec3 kStanding{0.0f, 1.0f, 0.0f};  // on the floor
const Vec3 kDown{0.0f, -0.1f, 0.0f};
const Vec3 kEast{0.2f, 0.0f, 0.0f};

TEST_P(MoverRepeatTest, MeetsTheWorldAsItIsAfterAnyChange) {
  const RepeatCase& c = GetParam();
  c.before(*this);
  CharacterMover& pressed = mover(c.start);
  for (int i = 0; i < 3; ++i)
    pressed.move(c.delta);
  const Vec3 at = pressed.object().position();
  c.change(*this);
  pressed.move(c.delta);
  const Vec3 got = pressed.object().position();
  const bool grounded = pressed.isGrounded();

  restart();
  CharacterMover& fresh = mover(at);
  c.after(*this);
  fresh.move(c.delta);
  EXPECT_EQ(got, fresh.object().position());
  EXPECT_EQ(grounded, fresh.isGrounded());
  EXPECT_NE(got, at) << "the change made no difference to the move";
}

using T = MoverRepeatTest;
INSTANTIATE_TEST_SUITE_P(
    Changes, MoverRepeatTest,
    ::testing::Values(RepeatCase{"GroundLowered", kStanding, kDown, [](T& w) { w.floor(); },
                                 [](T& w) { w.lowered(); },
                                 [](T& w) {
                                   w.floor();
                                   w.lowered();
                                 }},
                      RepeatCase{"GroundRaisedALittle", kStanding, kDown, [](T& w) { w.floor(); },
                                 [](T& w) { w.raised(); },
                                 [](T& w) {
                                   w.floor();
                                   w.raised();
                                 }},
                      RepeatCase{"GroundGone", kStanding, kDown, [](T& w) { w.floor(); },
                                 [](T& w) {
                                   w.engine().destroy(w.find("Floor"));
                                   w.engine().runFrame();
                                 },
                                 [](T&) {}},
                      RepeatCase{"GroundMadeATrigger", kStanding, kDown, [](T& w) { w.floor(); },
                                 [](T& w) { w.floorATrigger(); },
                                 [](T& w) {
                                   w.floor();
                                   w.floorATrigger();
                                 }},
                      RepeatCase{"WallMovedAway", Vec3(0.4f, 0.0f, 0.0f), kEast,
                                 [](T& w) { w.eastWall(); },
                                 [](T& w) { w.find("Wall").setPosition(Vec3(3.5f, 1.0f, 0.0f)); },
                                 [](T& w) { w.eastWall(3.5f); }},
                      RepeatCase{"CrateDroppedWhereItStands", kVecZero, kVecZero, [](T&) {},
                                 [](T& w) { w.crate(); }, [](T& w) { w.crate(); }},
                      RepeatCase{"MoverGrownIntoAWall", Vec3(0.4f, 0.0f, 0.0f), kVecZero,
                                 [](T& w) { w.eastWall(); }, [](T& w) { w.grown(); },
                                 [](T& w) {
                                   w.eastWall();
                                   w.grown();
                                 }}),
    [](const auto& tp) { return tp.param.name; });

// A body the simulation moves carries no mark of having moved: a mover standing on one asks the
// world afresh each time.
TEST_F(MoverTest, ABodyTheSimulationMovesIsMetWhereItIsNow) {
  SceneObject& raft = object("Raft", Vec3(0.0f, -0.5f, 0.0f));
  raft.addComponent<BoxCollider>(Vec3(4.0f, 1.0f, 4.0f));
  auto& body = raft.addComponent<RigidBody>();
  body.setUseGravity(false);
  CharacterMover& m = mover(Vec3(0.0f, 1.0f, 0.0f));
  for (int i = 0; i < 3; ++i)
    m.move(Vec3(0.0f, -0.1f, 0.0f));
  const float standing = m.object().position().y;
  ASSERT_TRUE(m.isGrounded());
  // A few centimetres down: still within what the mover's step down reaches.
  body.setVelocity(Vec3(0.0f, -3.0f, 0.0f));
  steps(1);
  body.setVelocity(kVecZero);
  const float top = raft.position().y + 0.5f;
  ASSERT_LT(top, -0.04f);
  m.move(Vec3(0.0f, -0.1f, 0.0f));
  EXPECT_LT(m.object().position().y, standing - 0.03f);
  EXPECT_GE(m.object().position().y, top + 1.0f - 1e-3f);
  EXPECT_TRUE(m.isGrounded());
}

}  // namespace
}  // namespace platform::test
