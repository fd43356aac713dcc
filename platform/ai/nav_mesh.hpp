#pragma once
// A navigation mesh: the walkable surface of a level as polygons, baked once from its geometry
// with Recast, and the path queries Detour answers on it. Detour stays behind this type.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.hpp"

namespace platform {

struct BakedNavData;
struct NavBakeSettings;
struct NavGeometry;

namespace detail {
struct DetourMesh;
}

// A walk from one point to another along the mesh: the corners to pass, start and end included.
struct NavPath {
  std::vector<Vec3> corners;
  // The end was out of reach: the path ends at the nearest point the walker can get to.
  bool partial = false;
  bool found() const { return !corners.empty(); }
  float length() const;
};

// Where a baked mesh came from.
enum class NavMeshSource {
  Baked,    // baked just now
  Kept,     // the inputs were baked before in this process
  Shipped,  // the game came with it
  Rebaked,  // baked just now: the one the game came with was damaged
};

class NavMesh {
 public:
  // Bakes `geometry`; on failure returns null and says why in `error`. Inputs baked before in
  // this process, or shipped with the game, give a copy of that mesh (NavBakeCache) without
  // baking again; `source` says which it was.
  static std::unique_ptr<NavMesh> bake(const NavGeometry& geometry, const NavBakeSettings& settings,
                                       std::string* error = nullptr,
                                       NavMeshSource* source = nullptr);
  // A mesh of its own made from baked data.
  static std::unique_ptr<NavMesh> load(const BakedNavData& baked, std::string* error = nullptr);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  int polygonCount() const;
  // Cell size the mesh was baked with (coarser than asked when the level was large).
  float cellSize() const;

  // The point of the mesh nearest `p`, searched within `reach` horizontally and `reach` × 2
  // vertically; none when the mesh is not there.
  std::optional<Vec3> nearestPoint(Vec3 p, float reach = 2.0f) const;
  // The corners of the shortest walk from `from` to `to` (both snapped to the mesh); empty when
  // either end is off the mesh or no walk connects them.
  NavPath findPath(Vec3 from, Vec3 to) const;

  detail::DetourMesh& detour() const { return *mesh_; }

 private:
  explicit NavMesh(std::unique_ptr<detail::DetourMesh> mesh);
  std::unique_ptr<detail::DetourMesh> mesh_;
};

}  // namespace platform
