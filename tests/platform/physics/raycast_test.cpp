// Raycasts: the nearest collider along the ray, filters by layer, tag and trigger, misses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "physics_fixture.hpp"
#include "platform/engine/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/heightfield_collider.hpp"
#include "platform/physics/raycast_hit.hpp"

namespace platform::test {
namespace {

class RaycastTest : public PhysicsTest {
 protected:
  // Along +x from the origin: a thin trigger pane, then three 1 m boxes.
  RaycastTest() {
    pane("Pane", 1.5f).setTrigger(true);
    box("Near", 3.0f).object().setLayer(2);
    box("Mid", 6.0f).object().setTag("Mid");
    box("Far", 9.0f).object().setTag("Far");
  }

  BoxCollider& box(const std::string& name, float x) {
    return object(name, Vec3(x, 0.0f, 0.0f)).addComponent<BoxCollider>(Vec3(1.0f));
  }
  BoxCollider& pane(const std::string& name, float x) {
    return object(name, Vec3(x, 0.0f, 0.0f)).addComponent<BoxCollider>(Vec3(0.2f, 1.0f, 1.0f));
  }
};

struct RayCase {
  const char* name;
  Vec3 direction;
  float maxDistance;
  RaycastFilter filter;
  const char* expected;  // the object hit, or nullptr for a miss
  float faceX;           // where the hit object's near face is
};

class RaycastCaseTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCaseTest, HitsTheNearestColliderTheFilterLetsThrough) {
  const RayCase& c = GetParam();
  const auto hit = world().raycast(kVecZero, c.direction, c.maxDistance, c.filter);
  if (!c.expected) {
    EXPECT_FALSE(hit.has_value()) << "hit " << hit->object->name();
    return;
  }
  ASSERT_TRUE(hit.has_value());
  ASSERT_TRUE(hit->object);
  EXPECT_EQ(hit->object->name(), c.expected);
  EXPECT_EQ(&hit->collider->object(), hit->object.get());
  EXPECT_NEAR(hit->distance, c.faceX, 1e-3f);
  EXPECT_TRUE(near(hit->point, Vec3(c.faceX, 0.0f, 0.0f), 1e-3f));
  EXPECT_TRUE(near(hit->normal, Vec3(-1.0f, 0.0f, 0.0f), 1e-3f));
}

constexpr float kInf = std::numeric_limits<float>::infinity();

RaycastFilter onLayers(std::uint32_t mask) {
  RaycastFilter f;
  f.layerMask = mask;
  return f;
}
RaycastFilter withTag(std::string tag) {
  RaycastFilter f;
  f.tag = std::move(tag);
  return f;
}
RaycastFilter withTriggers() {
  RaycastFilter f;
  f.includeTriggers = true;
  return f;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastCaseTest,
    ::testing::Values(
        RayCase{"NearestSolid", kVecRight, kInf, {}, "Near", 2.5f},
        RayCase{"UnnormalisedDirection", Vec3(7.0f, 0.0f, 0.0f), kInf, {}, "Near", 2.5f},
        RayCase{"LayerMaskSkipsNear", kVecRight, kInf, onLayers(~(1u << 2)), "Mid", 5.5f},
        RayCase{"TagPicksFar", kVecRight, kInf, withTag("Far"), "Far", 8.5f},
        RayCase{"TriggersWhenAsked", kVecRight, kInf, withTriggers(), "Pane", 1.4f},
        RayCase{"ShortOfEverySolid", kVecRight, 2.4f, {}, nullptr, 0.0f},
        RayCase{"ReachesTheFaceExactly", kVecRight, 2.6f, {}, "Near", 2.5f},
        RayCase{"NothingBehind", -kVecRight, kInf, withTriggers(), nullptr, 0.0f},
        RayCase{"NoTagMatches", kVecRight, kInf, withTag("Nobody"), nullptr, 0.0f},
        RayCase{"ZeroDirection", kVecZero, kInf, {}, nullptr, 0.0f}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(RaycastTest, SeesACollidersNewPoseBeforeTheNextStep) {
  engine().find("Near")->setPosition(Vec3(3.0f, 0.0f, 5.0f));

  const auto hit = world().raycast(kVecZero, kVecRight);

  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Mid");
}

// Between rays nothing has to be brought up to date unless a pose changed; a collider moved
// through the object it hangs under, again and again between two rays, is still where it now is.
TEST_F(RaycastTest, FollowsAColliderMovedThroughItsParentBetweenRays) {
  SceneObject& arm = object("Arm", Vec3(0.0f, 0.0f, 50.0f));
  SceneObject& paddle = arm.createChild("Paddle");
  paddle.setLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
  paddle.addComponent<BoxCollider>(Vec3(0.2f, 2.0f, 2.0f));

  ASSERT_EQ(world().raycast(kVecZero, kVecRight)->object->name(), "Near");
  EXPECT_EQ(world().raycast(Vec3(0.0f, 0.0f, 50.0f), kVecRight)->object, &paddle);

  // Two moves with no read between, the second taking back part of the first.
  arm.setPosition(Vec3(5.0f, 0.0f, 0.0f));
  arm.setPosition(kVecZero);
  const auto hit = world().raycast(kVecZero, kVecRight);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, &paddle);
  EXPECT_NEAR(hit->point.x, 0.9f, 1e-3f);
  EXPECT_FALSE(world().raycast(Vec3(0.0f, 0.0f, 50.0f), kVecRight).has_value());
}

// The world finds an object's colliders from the object itself when its pose changes; objects
// whose colliders went, and others that took their place, are each followed as they move.
TEST_F(RaycastTest, FollowsEachObjectsCollidersAsCollidersComeAndGo) {
  SceneObject& near = *engine().find("Near");
  auto& extra = near.addComponent<BoxCollider>(Vec3(1.0f));
  extra.setCenter(Vec3(0.0f, 0.0f, 3.0f));
  engine().destroy(*near.getComponent<BoxCollider>());
  engine().runFrame();
  engine().destroy(extra);
  engine().runFrame();
  // Near has no collider now; a new object takes what the world kept for it.
  BoxCollider& late = box("Late", 20.0f);
  near.setPosition(Vec3(1.0f, 0.0f, 0.0f));
  late.object().setPosition(Vec3(4.5f, 0.0f, 0.0f));
  const auto hit = world().raycast(kVecZero, kVecRight);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, &late.object());
  EXPECT_NEAR(hit->point.x, 4.0f, 1e-3f);
  // Near gets a collider again, and is followed again.
  near.addComponent<BoxCollider>(Vec3(1.0f));
  near.setPosition(Vec3(2.0f, 0.0f, 0.0f));
  EXPECT_EQ(world().raycast(kVecZero, kVecRight)->object, &near);
}

TEST_F(RaycastTest, IgnoresDisabledCollidersAndInactiveObjects) {
  engine().find("Near")->getComponent<BoxCollider>()->setEnabled(false);
  engine().find("Mid")->setActive(false);

  const auto hit = world().raycast(kVecZero, kVecRight);

  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Far");
}

// Terrain: a 3 x 4 grid 2 m apart, placed at (10, 1, 20). Rays straight down onto each sample
// must land at that sample's height, which pins down the grid's layout and placement.
TEST_F(RaycastTest, HeightfieldSamplesSitWhereTheirRowAndColumnSay) {
  constexpr int kColumns = 3;
  constexpr int kRows = 4;
  constexpr float kSpacing = 2.0f;
  constexpr float kWidth = (kColumns - 1) * kSpacing;
  constexpr float kLength = (kRows - 1) * kSpacing;
  constexpr float kInset = 1e-3f;
  const Vec3 origin(10.0f, 1.0f, 20.0f);
  std::vector<float> heights;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c)
      heights.push_back(0.5f * static_cast<float>(c) + 1.5f * static_cast<float>(r));
  }
  auto& terrain = object("Terrain", origin).addComponent<HeightfieldCollider>();
  terrain.setSpacing(kSpacing);
  terrain.setHeights(kColumns, kRows, heights);

  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      SCOPED_TRACE("column " + std::to_string(c) + ", row " + std::to_string(r));
      // A hair inside the grid, as a ray right along its border may slip past.
      const float x = std::clamp(static_cast<float>(c) * kSpacing, kInset, kWidth - kInset);
      const float z = std::clamp(static_cast<float>(r) * kSpacing, kInset, kLength - kInset);
      const auto hit = world().raycast(origin + Vec3(x, 50.0f, z), -kVecUp);
      ASSERT_TRUE(hit.has_value());
      EXPECT_EQ(hit->object->name(), "Terrain");
      EXPECT_NEAR(hit->point.y, origin.y + heights[r * kColumns + c], 2e-3f);
    }
  }
  EXPECT_FALSE(world().raycast(origin + Vec3(-1.0f, 50.0f, 1.0f), -kVecUp).has_value());
}

TEST_F(RaycastTest, BadHeightfieldIsAnErrorLineAndHitsNothing) {
  auto& terrain = object("Terrain", Vec3(0.0f, -5.0f, 0.0f)).addComponent<HeightfieldCollider>();
  terrain.setHeights(3, 3, {1.0f, 2.0f});

  EXPECT_TRUE(engine().log().contains(
      "Heightfield of 'Terrain' needs at least 2 x 2 heights, got 3 x 3 and 2 values"));
  EXPECT_FALSE(world().raycast(Vec3(0.5f, 10.0f, 0.5f), -kVecUp).has_value());
}

}  // namespace
}  // namespace platform::test
