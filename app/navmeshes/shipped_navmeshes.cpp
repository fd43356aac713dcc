/*
 * Moves baked navigation meshes between the process-wide bake cache and a file. On the way out,
 * writeShippedNavMeshes runs each mission in an engine of its own until bakeMission sees a mesh,
 * gathers the cache's meshes by key and writes them in one go. On the way in, loadShippedNavMeshes
 * reads the first file it finds and hands its meshes to the same cache. A failed load does not
 * stop a run, while a failed mission stops the writing.
 */
#include "app/navmeshes/shipped_navmeshes.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <system_error>

#include "app/scratch_folder.hpp"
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

namespace app {

namespace {

// Far more than every battlefield's meshes take (a few hundred kilobytes each).
constexpr std::size_t kMaxFileBytes = 256u << 20;
// A battlefield bakes as it starts, a frame or two after the gameplay scene.
constexpr int kFramesToBake = 600;

// Follows Linux's link to the running program, so the answer does not depend on the working
// directory. Empty when the link cannot be read, which shippedNavMeshPlaces turns into no places
// at all.
std::filesystem::path executableFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

// Opens mission `level` of `mode` as the menus leave it and runs it until its battlefield has
// baked; false when it never does.
bool bakeMission(const std::filesystem::path& dataDir, int mode, int level) {
  platform::Engine engine(platform::EngineConfig{
      .dataDir = dataDir, .logToStderr = false, .logToFile = false, .captureLog = true});
  scenes::registerAll(engine);
  // Mode and level are shared game state, set before the gameplay scene loads so that it starts on
  // the right mission. The level selection holds one less than the mode: mode 1 is 0 there.
  game::setModeNumber(mode);
  game::Nyx_LevelSelection::ModeNum() = mode - 1;
  game::Nyx_GameManager::Instance().currentLevel = level;
  if (!engine.scenes().loadImmediately(scenes::kGamePlayScene))
    return false;
  for (int frame = 0; frame < kFramesToBake; ++frame) {
    engine.runFrame();
    const auto* nav = engine.findSystem<platform::Navigation>();
    // The engine goes away on return, but the mesh stays in the shared cache, where the caller
    // picks it up.
    if (nav && nav->navMesh())
      return true;
  }
  return false;
}

}  // namespace

std::vector<std::filesystem::path> shippedNavMeshPlaces() {
  const std::filesystem::path folder = executableFolder();
  if (folder.empty())
    return {};
  // With the program in /usr/bin these are /usr/bin/navmeshes.bin, then
  // /usr/share/paradrop/navmeshes.bin.
  return {folder / kShippedNavMeshFile,
          folder.parent_path() / "share" / "paradrop" / kShippedNavMeshFile};
}

bool loadShippedNavMeshes(platform::Log& log, const std::vector<std::filesystem::path>& places) {
  for (const std::filesystem::path& place : places) {
    platform::ReadResult read = platform::readFile(place, kMaxFileBytes);
    // Only a missing file moves the search on to the next place; one that is there decides the
    // result, good or bad.
    if (read.status == platform::ReadStatus::Missing)
      continue;
    if (read.status != platform::ReadStatus::Ok) {
      log.error("Shipped navigation meshes " + place.string() + " could not be read (" +
                read.reason + "); battlefields bake as they load");
      return false;
    }
    std::string why;
    const auto meshes = platform::readNavMeshFile(read.bytes, why);
    if (!meshes) {
      log.error("Shipped navigation meshes " + place.string() + " are damaged (" + why +
                "); battlefields bake as they load");
      return false;
    }
    platform::NavBakeCache::shared().ship(*meshes);
    log.info("Shipped navigation meshes: " + std::to_string(meshes->size()) + " from " +
             place.string());
    return true;
  }
  log.info("No shipped navigation meshes; battlefields bake as they load");
  return false;
}

void loadShippedNavMeshesOnce(platform::Log& log) {
  static std::once_flag once;
  // Callers on other threads wait here until the first has finished. A load that returned false
  // still counts as done and is not tried again.
  std::call_once(once, [&log] { loadShippedNavMeshes(log, shippedNavMeshPlaces()); });
}

int writeShippedNavMeshes(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  const ScratchFolder scratch("paradrop-navmeshes-");
  if (scratch.path().empty()) {
    err << "paradrop navmeshes: no scratch folder for the missions' data\n";
    return 1;
  }
  platform::NavBakeCache& cache = platform::NavBakeCache::shared();
  // Each mesh baked afresh from its input, whatever this process held before.
  cache.clear();
  // By digest, so the file comes out the same from the same battlefields.
  std::map<std::string, platform::ShippedNavMesh> meshes;
  int missions = 0;
  for (int mode = game::kFirstMode; mode <= game::kLastMode; ++mode) {
    const int levels = static_cast<int>(scenes::missionTable(mode).size());
    // Levels count from 1, so the table's size is itself the last level.
    for (int level = 1; level <= levels; ++level) {
      if (!bakeMission(scratch.path(), mode, level)) {
        err << "paradrop navmeshes: mission " << level << " of mode " << mode
            << " baked no navigation mesh\n";
        return 1;
      }
      ++missions;
      // The cache may still hold meshes of earlier missions; emplace leaves a key that is already
      // there as it is.
      for (const platform::ShippedNavMesh& m : cache.kept())
        meshes.emplace(m.key, m);
    }
  }
  std::vector<platform::ShippedNavMesh> list;
  for (const auto& [key, mesh] : meshes)
    list.push_back(mesh);
  // Reached only when every mission has baked, so a failure above leaves an earlier file as it
  // was.
  platform::AtomicFileWriter writer(file);
  writer.write(platform::writeNavMeshFile(list));
  if (writer.commit() == platform::AtomicFileWriter::Outcome::Failed) {
    err << "paradrop navmeshes: could not write " << file.string() << " (" << writer.problem()
        << ")\n";
    return 1;
  }
  out << "paradrop navmeshes: " << list.size() << " meshes of " << missions << " missions in "
      << file.string() << '\n';
  return 0;
}

}  // namespace app
