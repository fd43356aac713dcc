#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ai/ai_targets.hpp"
#include "platform/ai/nav_agent.hpp"
#include "platform/ai/nav_bake_cache.hpp"
#include "platform/ai/nav_geometry.hpp"
#include "platform/ai/nav_mesh.hpp"
#include "platform/ai/navigation.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/physics/heightfield_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "tests/platform/ai/ai_fixture.hpp"

namespace platform {
using test::Battlefield;
namespace {

// A wall across the middle of the floor, open at both ends beyond |x| = 8.
constexpr Vec2 kWallMin{-8.0f, -0.5f};
constexpr Vec2 kWallMax{8.0f, 0.5f};
const Vec3 kSouth{0.0f, 0.0f, -6.0f};
const Vec3 kNorth{0.0f, 0.0f, 6.0f};

TEST(Navigation, AWalkerGoesAroundAWallToReachTheOtherSide) {
  Battlefield field;
  field.floor();
  field.wall(kWallMin, kWallMax);
  field.bakeOnStart();
  SceneObject& walker = field.engine.createObject("Walker");
  walker.setPosition(kSouth);
  auto& agent = walker.addComponent<NavAgent>();
  agent.setSpeed(4.0f);
  agent.setDestination(kNorth);

  float widest = 0.0f;
  bool crossedTheWall = false;
  const double took = field.runUntil(
      [&] {
        const Vec3 p = walker.position();
        widest = std::max(widest, std::abs(p.x));
        // Inside the wall's footprint, less the walker's radius, is through it.
        crossedTheWall = crossedTheWall ||
                         (std::abs(p.x) < kWallMax.x - agent.radius && std::abs(p.z) < kWallMax.y);
        return agent.arrived(0.3f);
      },
      20.0);

  const auto& lines = field.engine.log().lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& l) {
    return l.text.starts_with("Navigation mesh baked: ");
  }));
  EXPECT_TRUE(agent.arrived(0.3f)) << "ended at " << walker.position().x << ", "
                                   << walker.position().z << " after " << took << " s";
  EXPECT_FALSE(crossedTheWall);
  EXPECT_GT(widest, kWallMax.x) << "went round an end of the wall";
  EXPECT_NEAR(walker.position().y, 0.0f, 0.2f) << "feet on the floor";
  // Around the wall is longer than straight through, and the walk took about that long.
  const NavPath path = field.engine.system<Navigation>().findPath(kSouth, kNorth);
  ASSERT_TRUE(path.found());
  EXPECT_FALSE(path.partial);
  EXPECT_GT(path.length(), 2.0f * 8.0f);
  EXPECT_GT(took, path.length() / agent.speed() * 0.9);
}

// Only what stands still and is solid shapes the mesh: a block across a corridor either cuts it
// (the walk from one end to the other is impossible) or is left out of the bake.
TEST(Navigation, TheBakeTakesOnlyStaticSolidCollidersOnItsLayers) {
  struct Case {
    const char* what;
    bool blocks;
  };
  const std::vector<Case> cases = {
      {"static box", true},   {"trigger", false},          {"rigid body", false},
      {"other layer", false}, {"navigation agent", false}, {"disabled", false},
  };
  for (const Case& c : cases) {
    Battlefield field;
    // A corridor 4 m wide along z, walled in on both sides.
    field.floor(20.0f);
    field.wall({-10.0f, -10.0f}, {-2.0f, 10.0f});
    field.wall({2.0f, -10.0f}, {10.0f, 10.0f});
    SceneObject& block = field.wall({-2.0f, -0.5f}, {2.0f, 0.5f});
    const std::string what = c.what;
    if (what == "trigger")
      block.getComponent<BoxCollider>()->setTrigger(true);
    if (what == "rigid body")
      block.addComponent<RigidBody>().setKinematic(true);
    if (what == "other layer")
      block.setLayer(5);
    if (what == "navigation agent")
      block.addComponent<NavAgent>();
    if (what == "disabled")
      block.getComponent<BoxCollider>()->setEnabled(false);
    NavBakeSettings settings;
    settings.layerMask = ~(1u << 5);
    auto& nav = field.engine.system<Navigation>();
    ASSERT_TRUE(nav.bake(settings)) << c.what;
    const NavPath path = nav.findPath(Vec3(0.0f, 0.0f, -6.0f), Vec3(0.0f, 0.0f, 6.0f));
    ASSERT_TRUE(path.found()) << c.what;
    EXPECT_EQ(path.partial, c.blocks) << c.what;
  }
}

TEST(Navigation, TerrainIsWalkableAndWalkersFollowItsHeight) {
  Battlefield field;
  // A 21 x 21 heightfield, 1 m apart, rising gently along x: y = 0.1 x.
  SceneObject& terrain = field.engine.createObject("Terrain");
  terrain.setPosition(Vec3(-10.0f, 0.0f, -10.0f));
  std::vector<float> heights;
  for (int r = 0; r < 21; ++r) {
    for (int c = 0; c < 21; ++c)
      heights.push_back(0.1f * static_cast<float>(c));
  }
  terrain.addComponent<HeightfieldCollider>().setHeights(21, 21, heights);
  field.bakeOnStart();
  SceneObject& walker = field.engine.createObject("Walker");
  walker.setPosition(Vec3(-6.0f, 0.4f, 0.0f));
  auto& agent = walker.addComponent<NavAgent>();
  agent.setDestination(Vec3(6.0f, 1.6f, 0.0f));
  field.runUntil([&] { return agent.arrived(0.3f); }, 10.0);
  ASSERT_TRUE(agent.arrived(0.3f));
  // At x = 6 the ground is 1.6 m up (x = 16 from the terrain's first sample).
  EXPECT_NEAR(walker.position().y, 1.6f, 0.25f);
}

TEST(Navigation, WithoutGeometryTheBakeFailsAndWalkersStandStill) {
  Battlefield field;
  SceneObject& walker = field.engine.createObject("Walker");
  walker.setPosition(Vec3(1.0f, 0.0f, 1.0f));
  auto& agent = walker.addComponent<NavAgent>();
  agent.setDestination(Vec3(5.0f, 0.0f, 5.0f));
  field.runSeconds(1.0);
  EXPECT_EQ(field.engine.log().count("Navigation mesh not baked: the level has no static geometry"),
            1)
      << "tried once, not every step";
  EXPECT_FALSE(agent.onMesh());
  EXPECT_EQ(walker.position(), Vec3(1.0f, 0.0f, 1.0f));
  EXPECT_FALSE(field.engine.system<Navigation>().findPath(Vec3(0.0f), Vec3(1.0f)).found());
}

// A level without a NavMeshSurface gets its mesh from the first physics step, and the next level
// gets its own: walkers of a level far from the first one's floor are not left stranded.
TEST(Navigation, AMeshBakedForWantOfOneIsBakedAgainForTheNextScene) {
  Battlefield field;
  auto level = [](Vec3 centre) {
    return [centre](Engine& engine) {
      SceneObject& f = engine.createObject("Floor");
      f.setPosition(centre + Vec3(0.0f, -0.5f, 0.0f));
      f.addComponent<BoxCollider>(Vec3(20.0f, 1.0f, 20.0f));
      SceneObject& w = engine.createObject("Walker");
      w.setPosition(centre);
      w.addComponent<NavAgent>().setDestination(centre + Vec3(5.0f, 0.0f, 5.0f));
    };
  };
  field.engine.scenes().registerScene("Near", 0, level(Vec3(0.0f)));
  field.engine.scenes().registerScene("Far", 1, level(Vec3(100.0f, 0.0f, 0.0f)));
  for (const char* name : {"Near", "Far"}) {
    ASSERT_TRUE(field.engine.scenes().loadScene(name)) << name;
    field.runSeconds(0.1);
    auto* agent = field.engine.findComponent<NavAgent>();
    ASSERT_NE(agent, nullptr) << name;
    field.runUntil([&] { return agent->arrived(0.3f); }, 5.0);
    EXPECT_TRUE(agent->arrived(0.3f)) << name;
  }
}

// Two files of 40 walking through each other: the crowd grows past its first size and keeps
// them apart, also when a player stands off to one side and the walkers beyond the nearest 48
// avoid each other coarsely.
TEST(Navigation, ManyWalkersShareTheFloorWithoutPilingUp) {
  for (const bool playerNearby : {false, true}) {
    SCOPED_TRACE(playerNearby ? "a player 25 m off" : "no player");
    Battlefield field;
    field.floor(80.0f);
    field.bakeOnStart();
    if (playerNearby) {
      SceneObject& p = field.engine.createObject("Player");
      p.setTag("Player");
      p.setPosition(Vec3(0.0f, 0.0f, -33.0f));
      field.engine.system<AiTargets>();
    }
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 80; ++i) {
      SceneObject& w = field.engine.createObject("Walker");
      const float x = -10.0f + static_cast<float>(i % 40) * 0.5f;
      const float z = i < 40 ? -8.0f : 8.0f;
      w.setPosition(Vec3(x, 0.0f, z));
      auto& a = w.addComponent<NavAgent>();
      a.radius = 0.2f;
      a.setDestination(Vec3(x, 0.0f, -z));
      agents.push_back(&a);
    }
    field.runSeconds(12.0);
    int arrived = 0;
    float closest = 1e9f;
    for (std::size_t i = 0; i < agents.size(); ++i) {
      arrived += agents[i]->arrived(1.0f) ? 1 : 0;
      for (std::size_t j = i + 1; j < agents.size(); ++j) {
        closest = std::min(
            closest, glm::distance(agents[i]->object().position(), agents[j]->object().position()));
      }
    }
    EXPECT_EQ(field.engine.system<Navigation>().agentCount(), 80u);
    EXPECT_GE(arrived, 72) << "nearly all got through";
    EXPECT_GT(closest, 0.2f) << "nobody stands inside another";
  }
}

// A battlefield whose geometry comes again gets the very mesh it had without a bake; one more
// box, other settings, or an input pushed out of the kept ones, is baked afresh.
TEST(Navigation, TheSameInputsGiveTheKeptMeshAndAnyChangeBakesAgain) {
  auto field = [](int boxes) {
    NavGeometry g;
    auto quad = [&g](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
      g.addTriangle(a, b, c);
      g.addTriangle(a, c, d);
    };
    quad({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10});
    // Boxes' tops 2 m up, one beside the other along x: each one more cuts the floor further.
    for (int i = 0; i < boxes; ++i) {
      const float x = -8.0f + 4.0f * static_cast<float>(i);
      quad({x, 2, -1}, {x, 2, 1}, {x + 2, 2, 1}, {x + 2, 2, -1});
    }
    return g;
  };
  auto corners = [](const NavMesh& m) {
    return m.findPath(Vec3(-9.0f, 0.0f, -9.0f), Vec3(9.0f, 0.0f, 9.0f)).corners;
  };
  NavBakeCache& cache = NavBakeCache::shared();
  cache.clear();
  const NavBakeSettings settings;
  const auto first = NavMesh::bake(field(1), settings);
  ASSERT_NE(first, nullptr);
  const std::uint64_t hits = cache.hits();
  const auto again = NavMesh::bake(field(1), settings);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(cache.hits(), hits + 1);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(again->polygonCount(), first->polygonCount());
  EXPECT_EQ(corners(*again), corners(*first));
  // Each mesh is its own: one going away leaves the other answering.
  const std::vector<Vec3> before = corners(*again);
  const auto gone = NavMesh::bake(field(1), settings);
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(corners(*gone), before);

  NavBakeSettings finer = settings;
  finer.cellSize = 0.2f;
  const std::uint64_t hitsBefore = cache.hits();
  ASSERT_NE(NavMesh::bake(field(2), settings), nullptr);
  ASSERT_NE(NavMesh::bake(field(1), finer), nullptr);
  EXPECT_EQ(cache.hits(), hitsBefore) << "neither was baked before";
  EXPECT_EQ(cache.size(), 3u);

  // The kept ones are bounded: the one used longest ago goes first.
  for (int i = 0; cache.size() < NavBakeCache::kCapacity; ++i) {
    NavBakeSettings other = settings;
    other.agentRadius = 0.3f + 0.001f * static_cast<float>(i);
    ASSERT_NE(NavMesh::bake(field(1), other), nullptr);
  }
  ASSERT_NE(NavMesh::bake(field(1), settings), nullptr);  // used again: kept
  ASSERT_NE(NavMesh::bake(field(3), settings), nullptr);  // one too many: field(2) goes
  EXPECT_EQ(cache.size(), NavBakeCache::kCapacity);
  const std::uint64_t hitsAtEnd = cache.hits();
  ASSERT_NE(NavMesh::bake(field(1), settings), nullptr);
  EXPECT_EQ(cache.hits(), hitsAtEnd + 1);
  ASSERT_NE(NavMesh::bake(field(2), settings), nullptr);
  EXPECT_EQ(cache.hits(), hitsAtEnd + 1) << "pushed out, so baked again";
  cache.clear();
}

// The cache's key tells apart any two inputs a bake would read differently: one corner moved by
// the least a float can move, one triangle's corners in another order, one setting changed, one
// triangle more; the same input always gives the same key, 64 hex digits as the shipped file
// keeps them.
TEST(NavBakeCacheKey, AnyChangeToWhatTheBakeReadsChangesIt) {
  NavGeometry base;
  base.addTriangle({0, 0, 0}, {4, 0, 0}, {0, 0, 4});
  base.addTriangle({4, 0, 0}, {4, 0, 4}, {0, 0, 4});
  const NavBakeSettings settings;
  const std::string key = NavBakeCache::key(base, settings);
  ASSERT_EQ(key.size(), 64u);
  EXPECT_TRUE(std::all_of(key.begin(), key.end(),
                          [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }));
  EXPECT_EQ(NavBakeCache::key(base, settings), key);

  struct Case {
    const char* what;
    NavGeometry geometry;
    NavBakeSettings settings;
  };
  std::vector<Case> cases;
  {
    Case c{"a corner moved by one step of a float", base, settings};
    c.geometry.vertices[4] = std::nextafter(c.geometry.vertices[4], 1.0f);
    cases.push_back(c);
  }
  {
    Case c{"a triangle's corners in another order", base, settings};
    std::swap(c.geometry.triangles[4], c.geometry.triangles[5]);
    cases.push_back(c);
  }
  {
    Case c{"a finer cell", base, settings};
    c.settings.cellSize = settings.cellSize * 0.5f;
    cases.push_back(c);
  }
  {
    Case c{"another layer mask", base, settings};
    c.settings.layerMask = settings.layerMask ^ 1u;
    cases.push_back(c);
  }
  {
    Case c{"one triangle more", base, settings};
    c.geometry.addTriangle({0, 0, 4}, {4, 0, 4}, {0, 1, 8});
    cases.push_back(c);
  }
  for (const Case& c : cases)
    EXPECT_NE(NavBakeCache::key(c.geometry, c.settings), key) << c.what;
}

}  // namespace
}  // namespace platform
