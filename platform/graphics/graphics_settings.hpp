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

  // The vertical field of view the player chose for their own view, in degrees. Cameras that
  // follow it (see Camera) use it instead of their own; cutscene framings keep theirs. Kept
  // within the camera's range; a value that is not a finite number is ignored.
  static constexpr float kDefaultPlayerFieldOfView = 70.0f;
  float playerFieldOfView() const { return playerFieldOfView_; }
  void setPlayerFieldOfView(float degrees);

  // The share of the window's pixels, a side, that the 3D scene is drawn at: a slow device draws
  // the world smaller and stretches it, the widgets staying sharp. Kept within 0.5 to 1; a
  // value that is not a finite number is ignored.
  static constexpr float kMinRenderScale = 0.5f;
  static constexpr float kMaxRenderScale = 1.0f;
  float renderScale() const { return renderScale_; }
  void setRenderScale(float scale);

 private:
  QualitySettings quality_;
  float playerFieldOfView_ = kDefaultPlayerFieldOfView;
  float renderScale_ = kMaxRenderScale;
};

}  // namespace platform
