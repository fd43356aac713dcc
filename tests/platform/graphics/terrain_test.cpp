/*
 * Covers the terrain component's child lookup, its resolution limits and its height grid, along
 * with the interpolation done by Heightfield itself. The grid tests share one small slope with
 * known heights. The terrain accepts a grid only if it is valid; otherwise it logs an error and
 * keeps the grid it had.
 */
#include "platform/graphics/terrain.hpp"

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/heightfield.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform {
namespace {

class TerrainTest : public ::testing::Test {
 protected:
  test::FreshEngine fixture_;
  Engine& engine_ = fixture_.engine;
  SceneObject& ground_ = engine_.createObject("Ground");
  // Each member here is built from the one before it, so the declaration order must not change.
  Terrain& terrain_ = ground_.addComponent<Terrain>();
};

TEST_F(TerrainTest, FirstChildIsTheEarliestChildStillThere) {
  EXPECT_EQ(terrain_.firstChild(), nullptr);
  SceneObject& wind = ground_.createChild("Wind");
  ground_.createChild("Trees");
  ASSERT_EQ(terrain_.firstChild(), &wind);

  // The terrain settings switch the wind with it.
  terrain_.firstChild()->setActive(false);
  EXPECT_FALSE(wind.activeSelf());
  EXPECT_TRUE(ground_.activeSelf());

  wind.destroy();
  // The frame after destroy() comes before the check that the lookup has moved on to the next
  // child.
  engine_.runFrame();
  ASSERT_NE(terrain_.firstChild(), nullptr);
  EXPECT_EQ(terrain_.firstChild()->name(), "Trees");
}

TEST_F(TerrainTest, ResolutionsAreKeptWithinWhatAPhoneCanHold) {
  struct Case {
    int detail, perPatch, baseMap;
    int expectedDetail, expectedPerPatch, expectedBaseMap;
  };
  // The limits these rows imply are 0 to 4096 for detail, 8 to 128 per patch and 16 to 2048 for
  // the base map. In the fourth row, for example, -1/4/8 becomes 0/8/16.
  const std::vector<Case> cases = {
      {512, 8, 512, 512, 8, 512},  // the game's low terrain options
      {1024, 8, 1024, 1024, 8, 1024},
      {0, 8, 16, 0, 8, 16},
      {-1, 4, 8, 0, 8, 16},
      {5000, 200, 4096, 4096, 128, 2048},
      {INT_MAX, INT_MAX, INT_MAX, 4096, 128, 2048},
      {INT_MIN, INT_MIN, INT_MIN, 0, 8, 16},
  };
  for (const auto& c : cases) {
    terrain_.setDetailResolution(c.detail, c.perPatch);
    terrain_.setBaseMapResolution(c.baseMap);
    const std::string at = std::to_string(c.detail) + "/" + std::to_string(c.perPatch) + "/" +
                           std::to_string(c.baseMap);
    EXPECT_EQ(terrain_.detailResolution(), c.expectedDetail) << at;
    EXPECT_EQ(terrain_.detailResolutionPerPatch(), c.expectedPerPatch) << at;
    EXPECT_EQ(terrain_.baseMapResolution(), c.expectedBaseMap) << at;
  }
}

// 3 columns × 2 rows, 2 m apart:   z=2: 4 6 8
//                                  z=0: 0 2 4
Heightfield slope() {
  // Heights are stored row by row from z = 0, with x running fastest. The samples follow height =
  // x + 2z, which makes expected values easy to work out: at (3, 1) it is 3 + 2 = 5.
  return Heightfield{.columns = 3, .rows = 2, .spacing = 2.0f, .heights = {0, 2, 4, 4, 6, 8}};
}

TEST(Heightfield, HeightsBlendBetweenSamplesAndHoldAtTheEdges) {
  const Heightfield grid = slope();
  ASSERT_TRUE(grid.isValid());
  // Size counts the gaps between samples, not the samples: (3 - 1) * 2 = 4 wide and (2 - 1) * 2 =
  // 2 long.
  EXPECT_EQ(grid.width(), 4.0f);
  EXPECT_EQ(grid.length(), 2.0f);
  struct Case {
    float x, z, expected;
  };
  // Points off the grid take the height of the nearest edge: (9, 9) is held at (4, 2), giving 8,
  // and (2, -3) at (2, 0), giving 2.
  const std::vector<Case> cases = {
      {0.0f, 0.0f, 0.0f},  {4.0f, 0.0f, 4.0f}, {4.0f, 2.0f, 8.0f},   // samples
      {1.0f, 0.0f, 1.0f},  {0.0f, 1.0f, 2.0f}, {3.0f, 1.0f, 5.0f},   // between samples
      {-5.0f, 0.0f, 0.0f}, {9.0f, 9.0f, 8.0f}, {2.0f, -3.0f, 2.0f},  // off the grid
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(grid.heightAt(c.x, c.z), c.expected) << c.x << ", " << c.z;
  EXPECT_EQ(grid.heightAt(std::numeric_limits<float>::quiet_NaN(), 0.0f), 0.0f);
}

TEST_F(TerrainTest, InvalidHeightGridIsRefusedAndTheOldOneKept) {
  EXPECT_EQ(terrain_.heightfield(), nullptr);
  ASSERT_TRUE(terrain_.setHeightfield(slope()));

  struct Case {
    const char* what;
    Heightfield grid;
  };
  const std::vector<Case> cases = {
      {"too few heights", {.columns = 3, .rows = 2, .spacing = 1.0f, .heights = {1, 2, 3}}},
      {"a single row", {.columns = 2, .rows = 1, .spacing = 1.0f, .heights = {1, 2}}},
      {"no spacing", {.columns = 2, .rows = 2, .spacing = 0.0f, .heights = {1, 2, 3, 4}}},
      {"empty", {}},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.grid.isValid()) << c.what;
    EXPECT_EQ(c.grid.heightAt(0.5f, 0.5f), 0.0f) << c.what;
    EXPECT_FALSE(terrain_.setHeightfield(c.grid)) << c.what;
    ASSERT_NE(terrain_.heightfield(), nullptr) << c.what;
    // The slope has 8 at this corner and no refused grid contains that height, so reading 8 proves
    // the old grid is still in place.
    EXPECT_EQ(terrain_.heightfield()->heightAt(4.0f, 2.0f), 8.0f) << c.what;
  }
  // One error for each refused grid; the accepted slope and the direct heightAt calls add none.
  EXPECT_EQ(engine_.log().countErrors(), cases.size());
  EXPECT_TRUE(engine_.log().contains(
      "Terrain 'Ground' was given a height grid of 3 x 2 with 3 heights; it needs at least 2 x 2, "
      "one height per sample and a positive spacing"));

  // Removing the grid takes its own call, since passing an empty one is refused above.
  terrain_.clearHeightfield();
  EXPECT_EQ(terrain_.heightfield(), nullptr);
}

}  // namespace
}  // namespace platform
