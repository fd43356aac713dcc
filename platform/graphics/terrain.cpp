/*
 * Bounds a terrain's resolutions as they are stored, and takes a height grid only after the grid's
 * own validity check.
 */
#include "platform/graphics/terrain.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

void Terrain::setDetailResolution(int resolution, int perPatch) {
  // A request of (5000, 4) is stored as 4096 and 8.
  detailResolution_ = std::clamp(resolution, 0, kMaxDetailResolution);
  detailPerPatch_ = std::clamp(perPatch, kMinDetailPerPatch, kMaxDetailPerPatch);
}

void Terrain::setBaseMapResolution(int resolution) {
  baseMapResolution_ = std::clamp(resolution, kMinBaseMapResolution, kMaxBaseMapResolution);
}

SceneObject* Terrain::firstChild() const {
  return object().child(0);
}

bool Terrain::setHeightfield(Heightfield grid) {
  if (!grid.isValid()) {
    log().error("Terrain '" + object().name() + "' was given a height grid of " +
                std::to_string(grid.columns) + " x " + std::to_string(grid.rows) + " with " +
                std::to_string(grid.heights.size()) +
                " heights; it needs at least 2 x 2, one height per sample and a positive spacing");
    return false;
  }
  // With a grid already stored, this assigns into the same object, so a pointer from heightfield()
  // then sees the new heights.
  heightfield_ = std::move(grid);
  return true;
}

}  // namespace platform
