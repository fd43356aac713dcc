#pragma once
// What the quality settings mean for the renderer: the shadow map's size (none when shadows are
// off) and how many cascades it is cut into, how far shadows and the scene are drawn, the
// anti-aliasing samples, vertical sync and the share of the window's pixels the scene is drawn
// at.

#include "platform/graphics/fwd.hpp"

namespace app {

struct RenderSettings {
  int shadowMapSize = 0;  // texels a side of each cascade; 0: no shadows
  // 1: one map over the whole shadow distance; 2: a sharp one near the eye and the wide one.
  int shadowCascades = 1;
  float shadowDistance = 0.0f;
  // The camera's far plane is scaled by this, so the cheaper presets draw less of the world.
  float drawDistanceScale = 1.0f;
  int antiAliasing = 0;  // samples; 0 or 1 is none
  int swapInterval = 1;
  // The scene's pixels a side per window pixel (0.5 to 1): below 1 it is drawn smaller and
  // stretched to the window, the widgets still at the window's own size.
  float renderScale = 1.0f;
};

RenderSettings renderSettingsFor(const platform::GraphicsSettings& graphics);
RenderSettings renderSettingsFor(const platform::QualitySettings& quality);

}  // namespace app
