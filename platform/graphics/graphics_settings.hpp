#pragma once
// The engine-wide graphics state that outlives every scene, made on first use with
// engine.system<GraphicsSettings>(). Per-scene state lives in the components.

#include "platform/engine/engine.hpp"
#include "platform/engine/system_order.hpp"
#include "platform/graphics/quality_settings.hpp"

namespace platform {

class GraphicsSettings : public EngineSystem {
 public:
  static constexpr int kHookOrder = system_order::kGraphics;
  explicit GraphicsSettings(Engine& engine);

  QualitySettings& quality() { return quality_; }
  const QualitySettings& quality() const { return quality_; }

 private:
  QualitySettings quality_;
};

}  // namespace platform
