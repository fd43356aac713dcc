// The shipped meshes' file: read back as written, refused whole when damaged, and once shipped,
// a battlefield of the same geometry gets the shipped mesh while one with a box more is baked.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ai/nav_bake_cache.hpp"
#include "platform/ai/nav_geometry.hpp"
#include "platform/ai/nav_mesh.hpp"
#include "platform/ai/nav_mesh_file.hpp"
#include "platform/ai/nav_settings.hpp"

namespace platform {
namespace {

// A 20 m floor with `boxes` 2 m tops standing on it in a row.
NavGeometry field(int boxes) {
  NavGeometry g;
  // Splits the quad along a-c. The corners are given so that the normals point up: for the floor,
  // edges (0, 0, 20) and (20, 0, 20) cross to (0, 400, 0).
  auto quad = [&g](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    g.addTriangle(a, b, c);
    g.addTriangle(a, c, d);
  };
  quad({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10});
  for (int i = 0; i < boxes; ++i) {
    // Tops start at x = -8, -4, 0 and so on, each 2 m wide with a 2 m gap to the next.
    const float x = -8.0f + 4.0f * static_cast<float>(i);
    quad({x, 2, -1}, {x, 2, 1}, {x + 2, 2, 1}, {x + 2, 2, -1});
  }
  return g;
}

// Works on its own copy, so the caller's bytes stay whole, and keeps the length, so only the value
// at `at` differs.
std::string withByte(std::string bytes, std::size_t at, char value) {
  bytes.replace(at, 1, 1, value);
  return bytes;
}

// The route from one corner of the floor to the other stands in for the whole mesh when two are
// compared.
std::vector<Vec3> corners(const NavMesh& m) {
  return m.findPath(Vec3(-9.0f, 0.0f, -9.0f), Vec3(9.0f, 0.0f, 9.0f)).corners;
}

// What a fresh bake of `g` makes, and its digest, with nothing kept or shipped before.
ShippedNavMesh freshBake(const NavGeometry& g, const NavBakeSettings& settings) {
  // The cache is shared by the whole process: cleared first so nothing older can answer, and again
  // at the end so the caller starts from nothing.
  NavBakeCache& cache = NavBakeCache::shared();
  cache.clear();
  // Set to something other than Baked, so the check below passes only if the bake reports it.
  NavMeshSource source = NavMeshSource::Kept;
  EXPECT_NE(NavMesh::bake(g, settings, nullptr, &source), nullptr);
  EXPECT_EQ(source, NavMeshSource::Baked);
  const std::vector<ShippedNavMesh> kept = cache.kept();
  EXPECT_EQ(kept.size(), 1u);
  cache.clear();
  // The checks above don't stop the run; a blank mesh without data goes back instead, and SetUp's
  // assertion catches it.
  return kept.empty() ? ShippedNavMesh{} : kept.front();
}

// Bakes one and two boxes afresh for each test and writes both into one file in memory, in that
// order. The tests read, spoil or ship those bytes and compare with the two originals. The cache
// is cleared afterwards so that nothing shipped here answers a later test.
class NavMeshFile : public ::testing::Test {
 protected:
  void SetUp() override {
    one_ = freshBake(field(1), settings_);
    two_ = freshBake(field(2), settings_);
    ASSERT_TRUE(one_.data && two_.data);
    bytes_ = writeNavMeshFile({one_, two_});
  }
  void TearDown() override { NavBakeCache::shared().clear(); }

  NavBakeSettings settings_;
  ShippedNavMesh one_;
  ShippedNavMesh two_;
  std::string bytes_;
};

TEST_F(NavMeshFile, ReadsBackEveryMeshAsItWasWritten) {
  std::string error;
  const auto meshes = readNavMeshFile(bytes_, error);
  ASSERT_TRUE(meshes) << error;
  ASSERT_EQ(meshes->size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const ShippedNavMesh& written = i == 0 ? one_ : two_;
    EXPECT_EQ((*meshes)[i].key, written.key);
    EXPECT_EQ((*meshes)[i].data->bytes, written.data->bytes);
    EXPECT_EQ((*meshes)[i].data->cellSize, written.data->cellSize);
    EXPECT_EQ((*meshes)[i].data->polygons, written.data->polygons);
  }
  std::string none;
  // A file that lists no meshes is valid and gives an empty list; a file of no bytes at all is
  // refused, as the next test shows.
  const auto empty = readNavMeshFile(writeNavMeshFile({}), none);
  ASSERT_TRUE(empty) << none;
  EXPECT_TRUE(empty->empty());
}

TEST_F(NavMeshFile, RefusesAFileThatIsNotWhole) {
  struct Case {
    std::string name;
    std::function<std::string(std::string)> spoil;
    std::string error;
  };
  // The offsets follow the file's layout: the version starts at byte 8, the count at 12 and the
  // first mesh's digest at 16. A cut to 14 bytes therefore ends inside the count, and a 3 at byte
  // 12 promises a third mesh that never comes.
  const std::vector<Case> cases = {
      {"another kind of file", [](std::string b) { return "{\"save\": 1}" + b; },
       "not a file of baked navigation meshes"},
      {"empty", [](std::string) { return std::string(); }, "not a file of baked navigation meshes"},
      {"another version", [](std::string b) { return withByte(std::move(b), 8, 2); },
       "a file of baked navigation meshes of another version"},
      {"cut short in the count", [](std::string b) { return b.substr(0, 14); }, "cut short"},
      {"cut short in the second mesh", [](std::string b) { return b.substr(0, b.size() - 1); },
       "cut short in mesh 2 of 2"},
      {"a digest that is no digest", [](std::string b) { return withByte(std::move(b), 16, 'X'); },
       "mesh 1 of 2 is damaged"},
      {"more after the last mesh", [](std::string b) { return b + "tail"; },
       "4 bytes after the last mesh"},
      {"a count larger than the meshes",
       [](std::string b) { return withByte(std::move(b), 12, 3); }, "cut short in mesh 3 of 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    // `spoil` gets a copy, so the damage of one case doesn't carry into the next.
    EXPECT_FALSE(readNavMeshFile(c.spoil(bytes_), error));
    // The exact message shows the file was refused for the reason meant, not for some other one.
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(NavMeshFile, AShippedMeshIsTheFreshBakeOfItsInputAndAChangedInputBakesAfresh) {
  std::string error;
  const auto meshes = readNavMeshFile(bytes_, error);
  ASSERT_TRUE(meshes) << error;
  NavBakeCache& cache = NavBakeCache::shared();
  cache.ship(*meshes);
  EXPECT_EQ(cache.shippedCount(), 2u);

  NavMeshSource source = NavMeshSource::Baked;
  const auto shipped = NavMesh::bake(field(2), settings_, nullptr, &source);
  ASSERT_NE(shipped, nullptr);
  EXPECT_EQ(source, NavMeshSource::Shipped);
  // size() counts the meshes kept from bakes, not the shipped ones; it reaches 2 only after the
  // two bakes below.
  EXPECT_EQ(cache.size(), 0u) << "nothing baked";
  EXPECT_EQ(shipped->polygonCount(), two_.data->polygons);
  EXPECT_EQ(corners(*shipped), corners(*NavMesh::load(*two_.data)));

  // One box more, or another cell size: neither was shipped, so each is baked as it comes.
  ASSERT_NE(NavMesh::bake(field(3), settings_, nullptr, &source), nullptr);
  EXPECT_EQ(source, NavMeshSource::Baked);
  NavBakeSettings finer = settings_;
  // The cell size is part of the key, so the geometry of a shipped mesh alone is not enough to
  // match it.
  finer.cellSize = 0.2f;
  ASSERT_NE(NavMesh::bake(field(1), finer, nullptr, &source), nullptr);
  EXPECT_EQ(source, NavMeshSource::Baked);
  EXPECT_EQ(cache.size(), 2u);
  // Baked ones never push the shipped out.
  ASSERT_NE(NavMesh::bake(field(1), settings_, nullptr, &source), nullptr);
  EXPECT_EQ(source, NavMeshSource::Shipped);
}

// A mesh's data is checked against its digest when first used: a damaged one is baked afresh
// (and the fresh one kept), the others are used as shipped.
TEST_F(NavMeshFile, AShippedMeshWhoseDataIsDamagedIsBakedAfresh) {
  // Comes to 156, the start of the first mesh's data: 16 bytes of file header, then 64 + 64 + 12
  // ahead of the data. It has to follow any change to the layout.
  const std::size_t firstData = 8 + 4 + 4 + 64 + 64 + 12;
  const char was = bytes_[firstData + 100];
  // Flipping one bit gives a different byte whatever was there, and the length stays the same.
  bytes_.replace(firstData + 100, 1, 1, static_cast<char>(was ^ 0x10));
  std::string error;
  const auto meshes = readNavMeshFile(bytes_, error);
  // The file still reads as whole, since reading doesn't compare the data with its digest.
  ASSERT_TRUE(meshes) << error;
  NavBakeCache& cache = NavBakeCache::shared();
  cache.ship(*meshes);

  NavMeshSource source = NavMeshSource::Baked;
  const auto rebaked = NavMesh::bake(field(1), settings_, nullptr, &source);
  ASSERT_NE(rebaked, nullptr);
  // Rebaked, not Baked, tells a damaged shipped mesh from an input that was never shipped.
  EXPECT_EQ(source, NavMeshSource::Rebaked);
  EXPECT_EQ(corners(*rebaked), corners(*NavMesh::load(*one_.data)));
  EXPECT_EQ(cache.shippedCount(), 1u) << "the damaged one is dropped";
  ASSERT_NE(NavMesh::bake(field(1), settings_, nullptr, &source), nullptr);
  // The fresh mesh now answers from the kept ones, so the damage costs one bake and not one per
  // use.
  EXPECT_EQ(source, NavMeshSource::Kept);
  ASSERT_NE(NavMesh::bake(field(2), settings_, nullptr, &source), nullptr);
  EXPECT_EQ(source, NavMeshSource::Shipped);
}

}  // namespace
}  // namespace platform
