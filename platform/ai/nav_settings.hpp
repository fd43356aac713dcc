#pragma once
// How a navigation mesh is baked: the size of the walkers it is made for and the grid it is
// rasterised on. Distances in metres, angles in degrees.

#include <cstdint>

#include "platform/engine/math.hpp"

namespace platform {

struct NavBakeSettings {
  // The walkers: the mesh keeps `agentRadius` away from walls and leaves out ceilings lower than
  // `agentHeight`; ledges up to `agentMaxClimb` are steps, slopes steeper than `agentMaxSlope`
  // are walls.
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;

  // The voxel grid. A level whose grid would exceed `maxGridCells` is baked on a coarser grid
  // (with an information line) rather than running out of memory.
  float cellSize = 0.25f;
  float cellHeight = 0.1f;
  int maxGridCells = 4'000'000;

  // Polygon shaping.
  float minRegionSize = 4.0f;     // in cells (side of a square); smaller islands are dropped
  float mergeRegionSize = 20.0f;  // in cells; smaller regions merge into neighbours
  float maxEdgeLength = 12.0f;
  float maxEdgeError = 1.3f;
  float detailSampleDistance = 6.0f;  // in cells
  float detailSampleMaxError = 1.0f;  // in cell heights

  // Which colliders count: bit n takes objects on layer n.
  std::uint32_t layerMask = 0xffffffffu;
  // An infinite plane collider is baked as a square of this side around its object.
  float planeExtent = 200.0f;
  // When set, only geometry inside these bounds is baked.
  bool useBounds = false;
  Vec3 boundsMin{0.0f};
  Vec3 boundsMax{0.0f};
};

}  // namespace platform
