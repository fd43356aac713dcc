#pragma once
// The shipped meshes' file: what the build bakes of every battlefield, so that the game loads
// them when it starts and no mission bakes while it runs. For each mesh, the digest of what it
// was baked from (NavBakeCache::key), a digest of its data, and the data with its cell size and
// polygon count. Numbers are little-endian, whatever the machine.
//
//   "PDNAVMSH" u32 version u32 count, then per mesh:
//   char[64] input digest, char[64] data digest, f32 cell size, i32 polygons, u32 size, data

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct BakedNavData;

struct ShippedNavMesh {
  std::string key;
  std::shared_ptr<const BakedNavData> data;
  // The digest of the data as written, which the data is checked against when first used
  // (NavBakeCache::find): hashing every mesh as the game starts would cost more than reading
  // them. Empty for a mesh that needs no check (one baked in this process).
  std::string check;
};

// Writes each mesh with the digest of its data.
std::string writeNavMeshFile(const std::vector<ShippedNavMesh>& meshes);
// Every mesh of the file, or nothing with why in `error` when it is not such a file, is cut
// short, runs on past its last mesh, or has a digest that is no digest.
std::optional<std::vector<ShippedNavMesh>> readNavMeshFile(std::string_view bytes,
                                                           std::string& error);

}  // namespace platform
