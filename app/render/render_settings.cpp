#include "app/render/render_settings.hpp"

#include <algorithm>
#include <array>

#include "platform/graphics/graphics_settings.hpp"
#include "platform/graphics/quality_settings.hpp"

namespace app {

namespace {
// Per preset, "Very Low" to "Ultra".
constexpr std::array<float, 6> kShadowDistance{15.0f, 20.0f, 40.0f, 70.0f, 150.0f, 150.0f};
constexpr std::array<float, 6> kDrawDistance{0.25f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
// A second, sharp cascade round the eye from "Medium" up; the two cheapest presets keep one map
// (short enough there that one reads well).
constexpr std::array<int, 6> kCascades{1, 1, 2, 2, 2, 2};
// With two cascades each is half the chosen size a side (but never under 512, where a shadow's
// edge would step), so the pair costs at most half the texels of one map of that size; from
// "Very High" each has the full size.
constexpr std::array<int, 6> kCascadeDivisor{1, 1, 2, 2, 1, 1};
constexpr int kLeastCascade = 512;
}  // namespace

RenderSettings renderSettingsFor(const platform::QualitySettings& quality) {
  using platform::ShadowResolution;
  RenderSettings s;
  const auto level = static_cast<std::size_t>(std::clamp(quality.qualityLevel(), 0, 5));
  if (quality.shadows() == platform::ShadowMode::All) {
    int size = 0;
    switch (quality.shadowResolution()) {
      case ShadowResolution::Low:
        size = 512;
        break;
      case ShadowResolution::Medium:
        size = 1024;
        break;
      case ShadowResolution::High:
        size = 2048;
        break;
      case ShadowResolution::VeryHigh:
        size = 4096;
        break;
    }
    s.shadowCascades = kCascades[level];
    s.shadowMapSize = std::max(std::min(size, kLeastCascade), size / kCascadeDivisor[level]);
    s.shadowDistance = kShadowDistance[level];
  }
  s.drawDistanceScale = kDrawDistance[level];
  s.antiAliasing = quality.antiAliasing();
  s.swapInterval = quality.vSyncCount();
  return s;
}

RenderSettings renderSettingsFor(const platform::GraphicsSettings& graphics) {
  RenderSettings s = renderSettingsFor(graphics.quality());
  s.renderScale = graphics.renderScale();
  return s;
}

}  // namespace app
