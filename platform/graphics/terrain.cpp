/*
 * Holds the terrain's settings within their bounds and passes on those that are drawn. Setters for
 * drawn values store first and then call lookChanged(), which rebuilds the whole look from the
 * fields and sends it through the proxy handle. While the handle is closed nothing is sent;
 * onEnable() builds a look from whatever the fields hold by then.
 */
#include "platform/graphics/terrain.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

void Terrain::setCastShadows(bool on) {
  castShadows_ = on;
  lookChanged();
}

void Terrain::setDrawTreesAndFoliage(bool on) {
  drawTreesAndFoliage_ = on;
  lookChanged();
}

void Terrain::setDetailResolution(int resolution, int perPatch) {
  // Out-of-range values are moved to the nearest bound: 5000 with 4 per patch is kept as 4096 with
  // 8.
  detailResolution_ = std::clamp(resolution, 0, kMaxDetailResolution);
  detailPerPatch_ = std::clamp(perPatch, kMinDetailPerPatch, kMaxDetailPerPatch);
  lookChanged();
}

void Terrain::setColors(Color low, Color high) {
  lowColor_ = low;
  highColor_ = high;
  lookChanged();
}

void Terrain::setBaseMapResolution(int resolution) {
  // The look carries no base map resolution, so there is nothing to send to the proxy.
  baseMapResolution_ = std::clamp(resolution, kMinBaseMapResolution, kMaxBaseMapResolution);
}

void Terrain::setHorizon(float metres) {
  // Clamping alone would let a NaN through, as it compares false with both bounds.
  if (!std::isfinite(metres))
    return;
  horizon_ = std::clamp(metres, 0.0f, kMaxHorizon);
  lookChanged();
}

void Terrain::setTreeClearings(std::vector<TerrainClearing> clearings) {
  clearings_ = std::move(clearings);
  lookChanged();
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
  heightfield_ = std::make_shared<const Heightfield>(std::move(grid));
  lookChanged();
  return true;
}

void Terrain::clearHeightfield() {
  heightfield_.reset();
  lookChanged();
}

RenderLook Terrain::look() const {
  TerrainLook look;
  look.grid = heightfield_;
  look.lowColor = lowColor_;
  look.highColor = highColor_;
  look.castsShadows = castShadows_;
  look.treesAndFoliage = drawTreesAndFoliage_;
  look.detailResolution = detailResolution_;
  look.horizon = horizon_;
  look.clearings = clearings_;
  return look;
}

void Terrain::lookChanged() {
  // Skips building a look, with its copy of the clearings, that nobody would receive.
  if (proxy_.isOpen())
    proxy_.update(look());
}

void Terrain::onEnable() {
  proxy_.open(*this, look());
}

void Terrain::onDisable() {
  proxy_.close();
}

}  // namespace platform
