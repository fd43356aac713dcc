// The battlefields as the fight meets them: every gameplay point stands on open, level ground
// that a ray from the sky reaches, props keep clear of the points, and a world is the same on
// every build.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/render_proxy.hpp"
#include "platform/graphics/render_world.hpp"
#include "platform/graphics/terrain.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "scenes/worlds/world_builder.hpp"
#include "scenes/worlds/world_layout.hpp"
#include "tests/support/fresh_engine.hpp"

namespace scenes {
namespace {

using platform::Vec3;

// Builds worlds on a fresh engine and checks them through their layout data, physics rays and
// object lists. Each LoadedWorld owns its engine, so nothing carries over between indices or
// between two builds of one index. Its constructor registers the scenes, loads one by name and
// runs a single frame, and that order matters because the rays find colliders only after the
// frame. The layout test needs no engine and reads the tables directly.
struct LoadedWorld {
  explicit LoadedWorld(int index) {
    registerWorlds(fresh.engine, 0);
    name = std::string(worldLayout(index).sceneName);
    loaded = fresh.engine.scenes().loadImmediately(name);
    fresh.engine.runFrame();  // the colliders join the physics world
  }
  platform::test::FreshEngine fresh;
  std::string name;
  bool loaded = false;
};

// Start points come first, then spawn, bomb and health points; an empty list, such as the bomb
// points of most worlds, adds nothing.
std::vector<Vec3> pointsOf(const WorldLayout& layout) {
  std::vector<Vec3> out(layout.startPoints.begin(), layout.startPoints.end());
  for (const auto* list : {&layout.spawnPoints, &layout.bombPoints, &layout.healthPoints})
    out.insert(out.end(), list->begin(), list->end());
  return out;
}

TEST(Worlds, EveryGameplayPointStandsOnOpenLevelGround) {
  for (int i = 0; i < kWorldCount; ++i) {
    LoadedWorld world(i);
    // A failed ASSERT leaves the whole test, so later worlds go unchecked, while a failed EXPECT
    // lets the loop carry on.
    ASSERT_TRUE(world.loaded) << world.name;
    const WorldLayout& layout = worldLayout(i);
    auto* terrain = world.fresh.engine.findComponent<platform::Terrain>();
    ASSERT_NE(terrain, nullptr) << world.name;
    ASSERT_NE(terrain->heightfield(), nullptr) << world.name;
    EXPECT_TRUE(terrain->heightfield()->isValid());
    EXPECT_GE(layout.spawnPoints.size(), 12u) << world.name;

    auto& physics = world.fresh.engine.system<platform::PhysicsWorld>();
    // The props are solid: a ray from the sky over the first building meets its roof.
    platform::SceneObject* house = world.fresh.engine.find("Building0");
    ASSERT_NE(house, nullptr) << world.name;
    // The ray starts 50 above the building's own position, so it meets the building before the
    // ground beneath it.
    auto roof = physics.raycast(house->position() + Vec3{0.0f, 50.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(roof.has_value());
    EXPECT_NE(roof->collider->object().name(), "Terrain") << world.name;
    for (const Vec3& p : pointsOf(layout)) {
      EXPECT_FLOAT_EQ(worldGroundHeight(layout, p.x, p.z), 0.0f) << world.name;
      auto hit = physics.raycast({p.x, 50.0f, p.z}, {0.0f, -1.0f, 0.0f});
      ASSERT_TRUE(hit.has_value()) << world.name << " at " << p.x << "," << p.z;
      ASSERT_NE(hit->collider.get(), nullptr);
      EXPECT_EQ(hit->collider->object().name(), "Terrain")
          << world.name << ": a prop stands on the point " << p.x << "," << p.z;
      EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
      // Clear around the point too, at chest height: nothing within the clearance.
      for (const Vec3 dir : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}}) {
        // Four rays along the axes, 1 above the ground, stop half a unit short of the clearance,
        // so a prop standing right at the limit still passes. The message reads the hit only when
        // the check fails, which is when there is one.
        auto side = physics.raycast({p.x, 1.0f, p.z}, dir, kPointClearance - 0.5f);
        EXPECT_FALSE(side.has_value()) << world.name << ": " << side->collider->object().name()
                                       << " crowds " << p.x << "," << p.z;
      }
    }
  }
}

// Props stand clear of each other and of the story's helicopter pad and road (a tree once grew
// through the parked helicopter); the terrain's own trees on the slopes keep off the fence ring
// and every prop; the ground runs on past the map's edge.
TEST(Worlds, PropsAndTreesStandClearOfEachOtherAndOfTheStory) {
  struct Prop {
    std::string name;
    platform::Vec2 at;
    float radius;
  };
  for (int i = 0; i < kWorldCount; ++i) {
    LoadedWorld world(i);
    ASSERT_TRUE(world.loaded) << world.name;
    const WorldLayout& layout = worldLayout(i);
    std::vector<Prop> props;
    for (platform::SceneObject* o : world.fresh.engine.find("World")->children()) {
      const std::string& n = o->name();
      const Vec3 s = o->localScale();
      const platform::Vec2 at{o->position().x, o->position().z};
      if (n.starts_with("Tree"))
        props.push_back({n, at, 0.5f * s.x * 6.0f});  // the crown is six trunks across
      else if (n.starts_with("Building") || n.starts_with("Crate") || n.starts_with("Sandbags"))
        props.push_back({n, at, 0.5f * std::hypot(s.x, s.z)});
    }
    ASSERT_GT(props.size(), 10u) << world.name;
    const platform::Vec2 pad{layout.parkedHelicopter.x, layout.parkedHelicopter.z};
    for (std::size_t a = 0; a < props.size(); ++a) {
      EXPECT_GT(glm::distance(props[a].at, pad), props[a].radius + 4.5f)
          << world.name << ": " << props[a].name << " stands on the helicopter's pad";
      for (std::size_t b = a + 1; b < props.size(); ++b) {
        EXPECT_GT(glm::distance(props[a].at, props[b].at), props[a].radius + props[b].radius)
            << world.name << ": " << props[a].name << " and " << props[b].name;
      }
    }
    auto* terrain = world.fresh.engine.findComponent<platform::Terrain>();
    EXPECT_GT(terrain->horizon(), 500.0f) << world.name;
    auto& render = world.fresh.engine.system<platform::RenderWorld>();
    render.refresh();
    const platform::RenderProxy* ground = render.find(terrain->renderProxy());
    ASSERT_NE(ground, nullptr);
    const Vec3 corner = terrain->object().position();
    for (const platform::TerrainTree& tree : ground->terrain().trees) {
      const platform::Vec2 at{tree.base.x + corner.x, tree.base.z + corner.z};
      EXPECT_GT(std::abs(glm::length(at) - 47.0f), 1.0f)
          << world.name << ": a tree on the fence ring at " << at.x << "," << at.y;
      for (const Prop& prop : props)
        EXPECT_GT(glm::distance(at, prop.at), prop.radius) << world.name << ": in " << prop.name;
    }
  }
}

TEST(Worlds, TheBombModeAloneHasBombsAndTheHardModeIsSnowy) {
  for (int i = 0; i < kWorldCount; ++i) {
    const WorldLayout& layout = worldLayout(i);
    EXPECT_EQ(!layout.bombPoints.empty(), i == 2) << layout.sceneName;
    EXPECT_EQ(layout.look.snow, i == 3) << layout.sceneName;
  }
  // Indices just outside either end fall back to world 0; comparing addresses proves it is the
  // same layout, not an equal copy.
  EXPECT_EQ(&worldLayout(-1), &worldLayout(0));
  EXPECT_EQ(&worldLayout(kWorldCount), &worldLayout(0));
}

TEST(Worlds, AWorldIsTheSameOnEveryBuild) {
  auto snapshot = [](int index) {
    LoadedWorld world(index);
    std::vector<std::string> out;
    for (platform::SceneObject* o : world.fresh.engine.objects()) {
      const Vec3 p = o->position();
      // Object order counts as well as name, x and z; height is left out.
      out.push_back(o->name() + " " + std::to_string(p.x) + " " + std::to_string(p.z));
    }
    return out;
  };
  const auto first = snapshot(1);
  // Two empty lists would compare equal, so this makes sure there is a populated world to compare.
  EXPECT_GT(first.size(), 50u);
  EXPECT_EQ(snapshot(1), first);
  EXPECT_NE(snapshot(4), first);
}

}  // namespace
}  // namespace scenes
