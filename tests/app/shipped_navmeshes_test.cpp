// The navigation meshes the build ships: every mission of every mode finds its battlefield's
// mesh among them, and that mesh is, byte for byte, what a fresh bake of the battlefield makes;
// a missing or damaged file ships nothing and says so.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/navmeshes/shipped_navmeshes.hpp"
#include "core/game_modes.hpp"
#include "core/nyx_game_manager.hpp"
#include "menus/nyx_level_selection.hpp"
#include "platform/ai/nav_bake_cache.hpp"
#include "platform/ai/nav_mesh_file.hpp"
#include "platform/ai/navigation.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/storage/file_io.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/gameplay/gameplay_scene.hpp"
#include "scenes/gameplay/level_table.hpp"
#include "tests/support/fresh_engine.hpp"
#include "tests/support/temp_folder.hpp"

namespace app {
namespace {

// The path comes from a macro set when the test is compiled.
const std::filesystem::path kShipped = PARADROP_NAVMESH_FILE;

// Looks through all the lines the log holds, not just the newest, so a `start` must be distinct
// enough not to match an earlier message.
bool logged(platform::Engine& engine, const std::string& start) {
  const auto& lines = engine.log().lines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const platform::LogLine& l) { return l.text.starts_with(start); });
}

// Opens mission `level` of `mode` as the menus leave it, up to its battlefield's bake, and
// gives the bake's log line.
std::string bakeLine(int mode, int level) {
  // A new engine for each call keeps an earlier mission's bake line out of the log searched below.
  // The bake cache is shared by the whole process and carries over, so callers set it up first.
  platform::test::FreshEngine fresh;
  platform::Engine& engine = fresh.engine;
  scenes::registerAll(engine);
  game::setModeNumber(mode);
  // This number counts from 0 while `setModeNumber` takes the mode as it is: mode 1 is stored here
  // as 0. Mode and level are both set before the scene loads.
  game::Nyx_LevelSelection::ModeNum() = mode - 1;
  game::Nyx_GameManager::Instance().currentLevel = level;
  EXPECT_TRUE(engine.scenes().loadImmediately(scenes::kGamePlayScene));
  // The bake may come some frames after the load, so up to 600 frames are run, stopping at the
  // first bake line.
  for (int frame = 0; frame < 600; ++frame) {
    engine.runFrame();
    for (const platform::LogLine& l : engine.log().lines()) {
      if (l.text.starts_with("Navigation mesh baked: "))
        return l.text;
    }
  }
  // This text lacks the shipped ending, so it fails that check, but it also has no closing bracket
  // and would pass for a fresh bake; there the count of kept meshes catches it.
  return "no bake";
}

class ShippedNavMeshes : public ::testing::TestWithParam<int> {
 protected:
  // The cache outlives each test, so it is emptied lest the next one find this one's meshes.
  void TearDown() override { platform::NavBakeCache::shared().clear(); }
};

TEST_P(ShippedNavMeshes, EveryMissionFindsItsMeshAndItIsTheFreshBake) {
  const int mode = GetParam();
  platform::ReadResult file = platform::readFile(kShipped);
  ASSERT_EQ(file.status, platform::ReadStatus::Ok) << kShipped;
  std::string error;
  const auto shipped = platform::readNavMeshFile(file.bytes, error);
  ASSERT_TRUE(shipped) << error;
  platform::NavBakeCache& cache = platform::NavBakeCache::shared();
  const int levels = static_cast<int>(scenes::missionTable(mode).size());
  // Stops here on a wrong count, as an empty table would skip the loop and pass with nothing
  // checked.
  ASSERT_EQ(levels, 13);
  for (int level = 1; level <= levels; ++level) {
    SCOPED_TRACE("mission " + std::to_string(level));
    // Clearing drops shipped meshes as well as baked ones, so it has to come before `ship`, and
    // each mission starts with the shipped set alone.
    cache.clear();
    cache.ship(*shipped);
    EXPECT_TRUE(bakeLine(mode, level).ends_with(" (shipped with the game)"));
    // `size()` leaves shipped meshes out, so 0 means that the mission added no bake of its own.
    EXPECT_EQ(cache.size(), 0u) << "baked at run time";

    // Now with nothing shipped, the same mission has to bake, and the cache keeps the result for
    // comparison.
    cache.clear();
    EXPECT_FALSE(bakeLine(mode, level).ends_with(")")) << "baked afresh";
    const std::vector<platform::ShippedNavMesh> fresh = cache.kept();
    ASSERT_EQ(fresh.size(), 1u);
    // Matched by key, not by position, as the file holds the meshes of many battlefields in an
    // order the test does not rely on.
    const auto it = std::find_if(shipped->begin(), shipped->end(),
                                 [&](const auto& m) { return m.key == fresh[0].key; });
    ASSERT_NE(it, shipped->end()) << "its battlefield is not shipped";
    EXPECT_EQ(it->data->bytes, fresh[0].data->bytes);
    EXPECT_EQ(it->data->cellSize, fresh[0].data->cellSize);
    EXPECT_EQ(it->data->polygons, fresh[0].data->polygons);
  }
}

// `Range` leaves out its end, so the `+ 1` brings in the last mode.
INSTANTIATE_TEST_SUITE_P(EveryMode, ShippedNavMeshes,
                         ::testing::Range(game::kFirstMode, game::kLastMode + 1));

TEST(ShippedNavMeshFile, AMissingOrDamagedFileShipsNothingAndSaysSo) {
  platform::test::FreshEngine fresh;
  platform::Log& log = fresh.engine.log();
  const std::filesystem::path folder = fresh.folder.path();
  platform::NavBakeCache& cache = platform::NavBakeCache::shared();
  cache.clear();

  EXPECT_FALSE(loadShippedNavMeshes(log, {folder / "none.bin", folder / "nor-this.bin"}));
  EXPECT_TRUE(logged(fresh.engine, "No shipped navigation meshes; battlefields bake as they load"));

  // The unnamed stream closes at the end of this statement, so the text is on disk before the load
  // below reads it.
  std::ofstream(folder / "damaged.bin") << "PDNAVMSH but not much more";
  // The missing first path is passed over and the second one tried, which is why the message names
  // the damaged file.
  EXPECT_FALSE(loadShippedNavMeshes(log, {folder / "none.bin", folder / "damaged.bin"}));
  EXPECT_TRUE(logged(fresh.engine, "Shipped navigation meshes " +
                                       (folder / "damaged.bin").string() +
                                       " are damaged (a file of baked navigation meshes of "
                                       "another version); battlefields bake as they load"));
  EXPECT_EQ(cache.shippedCount(), 0u);

  std::string error;
  // Read here directly to learn how many meshes to expect, so the checks below hold whatever
  // number the build ships.
  const auto shipped = platform::readNavMeshFile(platform::readFile(kShipped).bytes, error);
  ASSERT_TRUE(shipped && !shipped->empty()) << error;
  EXPECT_TRUE(loadShippedNavMeshes(log, {folder / "none.bin", kShipped}));
  EXPECT_TRUE(logged(fresh.engine, "Shipped navigation meshes: " + std::to_string(shipped->size()) +
                                       " from " + kShipped.string()));
  EXPECT_EQ(cache.shippedCount(), shipped->size());
  cache.clear();
}

}  // namespace
}  // namespace app
