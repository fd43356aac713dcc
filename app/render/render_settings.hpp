#pragma once
// What the quality settings mean for the renderer: the shadow map's size (none when shadows are
// off), how far shadows and the scene are drawn, the anti-aliasing samples and vertical sync.

#include "platform/graphics/fwd.hpp"

namespace app {

struct RenderSettings {
  int shadowMapSize = 0;  // texels a side; 0: no shadows
  float shadowDistance = 0.0f;
  bool softShadows = false;  // the shadow's edge filtered ("High" and better)
  // The camera's far plane is scaled by this, so the cheaper presets draw less of the world.
  float drawDistanceScale = 1.0f;
  int antiAliasing = 0;  // samples; 0 or 1 is none
  int swapInterval = 1;
};

RenderSettings renderSettingsFor(const platform::QualitySettings& quality);

}  // namespace app
