#pragma once
// The Detour objects behind a NavMesh, for the navigation sources only.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace platform::detail {

struct DetourMesh {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  float cellSize = 0.0f;
  int polygons = 0;

  DetourMesh() = default;
  DetourMesh(const DetourMesh&) = delete;
  DetourMesh& operator=(const DetourMesh&) = delete;
  ~DetourMesh() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

// Every walkable polygon carries this flag; the query filter asks for it.
inline constexpr unsigned short kWalkFlag = 1;

}  // namespace platform::detail
