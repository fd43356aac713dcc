/*
 * Turns level triangles into a Detour mesh and answers point and path queries on it. NavMesh::bake
 * digests its inputs and asks the shared cache first; on a miss bakeData runs Recast to a plain
 * block of bytes, which is put in the cache, and either way load copies that block into a live
 * mesh with a query object and a filter. Nothing is stored in the cache after a failed bake, so
 * the same inputs are tried again next time. The queries of one mesh share its single
 * dtNavMeshQuery and that object's search nodes, so they must not run at the same time.
 */
#include "platform/ai/nav_mesh.hpp"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>

#include "platform/ai/internal/detour_mesh.hpp"
#include "platform/ai/internal/navigation_allocators.hpp"
#include "platform/ai/nav_bake_cache.hpp"
#include "platform/ai/nav_geometry.hpp"
#include "platform/ai/nav_settings.hpp"

namespace platform {

// Adds up the straight legs between neighbouring corners: (0,0,0), (3,0,0), (3,0,4) gives 3 + 4 =
// 7. Starting at 1 makes an empty path or a lone corner come out as 0.
float NavPath::length() const {
  float sum = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i)
    sum += glm::distance(corners[i - 1], corners[i]);
  return sum;
}

namespace {

// Recast's objects must go back through their own rcFree functions, not delete. With this as the
// deleter, each early return in bakeData releases whatever was built up to then.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Callers may pass no `error`, so it is tested here once for all of them.
bool fail(std::string* error, const char* why) {
  if (error)
    *error = why;
  return false;
}

// Bounds both the polygons of a route and its corners. A longer route keeps its first 256
// polygons, and findPath then reports it as partial.
constexpr int kMaxPathPolys = 256;
// Search nodes a query may open. When they run out, Detour hands back the best route so far,
// marked as a partial result.
constexpr int kMaxQueryNodes = 4096;

// The whole Recast pipeline, from triangles to Detour's data for one mesh.
std::shared_ptr<const BakedNavData> bakeData(const NavGeometry& geometry, const NavBakeSettings& s,
                                             std::string* error) {
  detail::useThrowingNavigationAllocators();
  if (geometry.empty()) {
    fail(error, "the level has no static geometry");
    return nullptr;
  }
  Vec3 bmin, bmax;
  geometry.bounds(bmin, bmax);
  if (s.useBounds) {
    bmin = glm::max(bmin, s.boundsMin);
    bmax = glm::min(bmax, s.boundsMax);
    // Only x and z are compared: a perfectly flat level has equal y bounds and is still valid, and
    // gets its height from the agent height added below.
    if (bmin.x >= bmax.x || bmin.z >= bmax.z) {
      fail(error, "the bake bounds hold no geometry");
      return nullptr;
    }
  }
  // Room above the highest surface for the walkers.
  bmax.y += s.agentHeight;

  // The floors of 0.01 keep a zero or negative setting from reaching the divisions below.
  const float cellHeight = std::max(s.cellHeight, 0.01f);
  float cellSize = std::max(s.cellSize, 0.01f);
  // Counted in double, before any grid exists. A 1000 by 1000 m level at 0.25 m is 16,000,000
  // cells; against a limit of 4,000,000 the side grows by sqrt(4) = 2 to 0.5 m, which gives 2000
  // by 2000. Cell count falls with the square of the side, hence the root.
  const double cells = static_cast<double>(bmax.x - bmin.x) * (bmax.z - bmin.z) /
                       (static_cast<double>(cellSize) * cellSize);
  const double limit = std::max(s.maxGridCells, 1024);
  if (cells > limit)
    cellSize *= static_cast<float>(std::sqrt(cells / limit));

  // Recast wants most of these in whole cells, so they are worked out from the final cell size,
  // after any coarsening.
  rcConfig cfg{};
  cfg.cs = cellSize;
  cfg.ch = cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounding goes to the cautious side: height and radius up, climb down. A radius of 0.4 m on
  // 0.25 m cells is 1.6, so 2 cells are kept clear; a climb of 0.35 m on 0.1 m layers is 3.5, so 3
  // are allowed.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxEdgeError;
  // Region sizes are sides of a square in cells, while Recast takes areas: 4 becomes 16 cells and
  // 20 becomes 400. On a coarser grid the same setting therefore covers more ground.
  cfg.minRegionArea = static_cast<int>(s.minRegionSize * s.minRegionSize);
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionSize * s.mergeRegionSize);
  // Detour's own limit for a polygon; dtCreateNavMeshData refuses a larger number.
  cfg.maxVertsPerPoly = 6;
  // Below 0.9 cells, sampling inside the polygons is turned off with 0. Otherwise cells become
  // metres: 6 cells of 0.25 m are 1.5 m.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcVcopy(cfg.bmin, &bmin.x);
  rcVcopy(cfg.bmax, &bmax.x);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    fail(error, "the voxel grid could not be made");
    return nullptr;
  }
  const int nverts = static_cast<int>(geometry.vertexCount());
  const int ntris = static_cast<int>(geometry.triangleCount());
  // Must start as zeros, Recast's unwalkable area: the marking only sets triangles that are flat
  // enough and leaves the others alone. Steep ones are still rasterised, so they block the way.
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices.data(), nverts,
                          geometry.triangles.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), nverts, geometry.triangles.data(),
                            areas.data(), ntris, *solid, cfg.walkableClimb)) {
    fail(error, "the geometry could not be rasterised");
    return nullptr;
  }
  // This filter goes first because it makes low obstacles walkable again; run after the other two,
  // it could bring back spans they had ruled out.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  // The || chain stops at the first failure and fixes the order: the area is eroded by the
  // walker's radius before distances and regions are computed from it. The border is 0 because the
  // level is one tile with no neighbours.
  if (!chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    fail(error, "the walkable regions could not be built");
    return nullptr;
  }
  // The compact field holds all that the later steps read, so the voxel grid's memory is given
  // back early. `chf` itself is needed until the surface heights are built.
  solid.reset();
  RecastPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    fail(error, "the region outlines could not be built");
    return nullptr;
  }
  RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    fail(error, "the polygons could not be built");
    return nullptr;
  }
  RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh)) {
    fail(error, "the surface heights could not be built");
    return nullptr;
  }
  // Recast's steps succeed on an empty result, so this case needs its own test to give a useful
  // reason.
  if (pmesh->npolys == 0) {
    fail(error, "nothing in the level is walkable");
    return nullptr;
  }
  // Corner indices are 16 bits wide and 0xffff is reserved, so Detour would refuse such a mesh.
  if (pmesh->nverts >= 0xffff) {
    fail(error, "the level has too many polygon corners for one mesh; bake it coarser");
    return nullptr;
  }
  // Query filters go by flags, not areas: a polygon left at 0 is never found by the filter that
  // load sets up.
  for (int i = 0; i < pmesh->npolys; ++i)
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? detail::kWalkFlag : 0;

  // Recast's corners are in cells from `bmin`, so `cs` and `ch` must be those of the bake, not the
  // settings'. The walker's sizes are in metres here, unlike in `cfg`. Fields left at zero mean no
  // off-mesh links and a single tile at 0, 0.
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    fail(error, "the mesh data could not be made");
    return nullptr;
  }
  auto baked = std::make_shared<BakedNavData>();
  baked->bytes.assign(data, data + size);
  // Detour allocated this block, so it goes back through dtFree once copied.
  dtFree(data);
  baked->cellSize = cfg.cs;
  baked->polygons = pmesh->npolys;
  return baked;
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::bake(const NavGeometry& geometry, const NavBakeSettings& s,
                                       std::string* error, NavMeshSource* source) {
  if (geometry.empty()) {
    fail(error, "the level has no static geometry");
    return nullptr;
  }
  NavBakeCache& cache = NavBakeCache::shared();
  const std::string key = NavBakeCache::key(geometry, s);
  NavBakeCache::Origin origin = NavBakeCache::Origin::None;
  std::shared_ptr<const BakedNavData> baked = cache.find(key, &origin);
  // A first guess that holds only if the cache returned a mesh; a miss, or a damaged shipped mesh,
  // replaces it below. `source` is left untouched when the bake fails.
  NavMeshSource from =
      origin == NavBakeCache::Origin::Shipped ? NavMeshSource::Shipped : NavMeshSource::Kept;
  if (!baked) {
    baked = bakeData(geometry, s, error);
    if (!baked)
      return nullptr;
    cache.keep(key, baked);
    from = origin == NavBakeCache::Origin::Damaged ? NavMeshSource::Rebaked : NavMeshSource::Baked;
  }
  if (source)
    *source = from;
  return load(*baked, error);
}

std::unique_ptr<NavMesh> NavMesh::load(const BakedNavData& baked, std::string* error) {
  // Detour writes its links into the data it loads: it gets a copy of its own, which it frees.
  const int size = static_cast<int>(baked.bytes.size());
  auto* data = static_cast<unsigned char*>(dtAlloc(baked.bytes.size(), DT_ALLOC_PERM));
  if (!data) {
    fail(error, "the mesh could not be loaded");
    return nullptr;
  }
  std::memcpy(data, baked.bytes.data(), baked.bytes.size());
  auto dt = std::make_unique<detail::DetourMesh>();
  dt->cellSize = baked.cellSize;
  dt->polygons = baked.polygons;
  dt->mesh = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA a successful init hands `data` to the mesh, which frees it along with
  // itself, so the later failure path must not free it again.
  if (!dt->mesh || dtStatusFailed(dt->mesh->init(data, size, DT_TILE_FREE_DATA))) {
    if (!dt->mesh)
      dtFree(data);
    fail(error, "the mesh could not be loaded");
    return nullptr;
  }
  dt->query = dtAllocNavMeshQuery();
  if (!dt->query || dtStatusFailed(dt->query->init(dt->mesh, kMaxQueryNodes))) {
    fail(error, "the path search could not be set up");
    return nullptr;
  }
  // Has to match the flag bakeData writes into the polygons, which is also stored in cached data.
  dt->filter.setIncludeFlags(detail::kWalkFlag);
  dt->filter.setExcludeFlags(0);
  return std::unique_ptr<NavMesh>(new NavMesh(std::move(dt)));
}

NavMesh::NavMesh(std::unique_ptr<detail::DetourMesh> mesh) : mesh_(std::move(mesh)) {}
NavMesh::~NavMesh() = default;

int NavMesh::polygonCount() const {
  return mesh_->polygons;
}

float NavMesh::cellSize() const {
  return mesh_->cellSize;
}

std::optional<Vec3> NavMesh::nearestPoint(Vec3 p, float reach) const {
  // Half sizes: a reach of 2 searches a box 4 m wide and 8 m tall centred on `p`.
  const float extents[3] = {reach, reach * 2.0f, reach};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success with a reference of 0 when the box holds no polygon, and `nearest` is
  // then not usable.
  if (dtStatusFailed(mesh_->query->findNearestPoly(&p.x, extents, &mesh_->filter, &ref, nearest)) ||
      ref == 0)
    return std::nullopt;
  return Vec3(nearest[0], nearest[1], nearest[2]);
}

// Works in three steps: snap both ends to polygons, find the chain of polygons between them, then
// pull a straight line through that chain to get the corners.
NavPath NavMesh::findPath(Vec3 from, Vec3 to) const {
  NavPath out;
  const float extents[3] = {2.0f, 4.0f, 2.0f};
  dtNavMeshQuery& q = *mesh_->query;
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  if (dtStatusFailed(q.findNearestPoly(&from.x, extents, &mesh_->filter, &startRef, start)) ||
      dtStatusFailed(q.findNearestPoly(&to.x, extents, &mesh_->filter, &endRef, end)) ||
      startRef == 0 || endRef == 0)
    return out;
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  const dtStatus status =
      q.findPath(startRef, endRef, start, end, &mesh_->filter, polys, &npolys, kMaxPathPolys);
  if (dtStatusFailed(status) || npolys == 0)
    return out;
  float reached[3];
  rcVcopy(reached, end);
  // The chain can stop short because no way leads on, the nodes ran out or the buffer filled. The
  // end is then moved onto the last polygon reached, since the straight path must finish inside
  // the chain.
  out.partial = polys[npolys - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
  if (polys[npolys - 1] != endRef)
    q.closestPointOnPoly(polys[npolys - 1], end, reached, nullptr);
  float straight[kMaxPathPolys * 3];
  int ncorners = 0;
  // On failure `partial` may already be set while the corners are empty, so callers should ask
  // found() first.
  if (dtStatusFailed(q.findStraightPath(start, reached, polys, npolys, straight, nullptr, nullptr,
                                        &ncorners, kMaxPathPolys)))
    return out;
  for (int i = 0; i < ncorners; ++i)
    out.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  return out;
}

}  // namespace platform
