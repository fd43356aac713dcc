/*
 * Keeps the player's field of view and the render scale within their ranges, so 200 degrees is
 * stored as 179.
 */
#include "platform/graphics/graphics_settings.hpp"

#include <algorithm>
#include <cmath>

#include "platform/graphics/camera.hpp"

namespace platform {

GraphicsSettings::GraphicsSettings(Engine& engine) : quality_(engine.log()) {}

void GraphicsSettings::setPlayerFieldOfView(float degrees) {
  // Checked first because std::clamp would pass a NaN through.
  if (!std::isfinite(degrees))
    return;
  playerFieldOfView_ = std::clamp(degrees, Camera::kMinFieldOfView, Camera::kMaxFieldOfView);
}

void GraphicsSettings::setRenderScale(float scale) {
  if (!std::isfinite(scale))
    return;
  renderScale_ = std::clamp(scale, kMinRenderScale, kMaxRenderScale);
}

}  // namespace platform
