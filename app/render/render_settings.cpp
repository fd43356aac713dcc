#include "app/render/render_settings.hpp"

#include <algorithm>
#include <array>

#include "platform/graphics/quality_settings.hpp"

namespace app {

namespace {
// Per preset, "Very Low" to "Ultra".
constexpr std::array<float, 6> kShadowDistance{15.0f, 20.0f, 40.0f, 70.0f, 150.0f, 150.0f};
constexpr std::array<float, 6> kDrawDistance{0.25f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
}  // namespace

RenderSettings renderSettingsFor(const platform::QualitySettings& quality) {
  using platform::ShadowResolution;
  RenderSettings s;
  const auto level = static_cast<std::size_t>(std::clamp(quality.qualityLevel(), 0, 5));
  if (quality.shadows() == platform::ShadowMode::All) {
    switch (quality.shadowResolution()) {
      case ShadowResolution::Low:
        s.shadowMapSize = 512;
        break;
      case ShadowResolution::Medium:
        s.shadowMapSize = 1024;
        break;
      case ShadowResolution::High:
        s.shadowMapSize = 2048;
        break;
      case ShadowResolution::VeryHigh:
        s.shadowMapSize = 4096;
        break;
    }
    s.shadowDistance = kShadowDistance[level];
    s.softShadows = level >= 3;
  }
  s.drawDistanceScale = kDrawDistance[level];
  s.antiAliasing = quality.antiAliasing();
  s.swapInterval = quality.vSyncCount();
  return s;
}

}  // namespace app
