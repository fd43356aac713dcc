#pragma once
// The air of a scene: fog that thickens with distance from the camera towards its colour, and
// falling snow around the camera. A scene asks for them by carrying one (the front end uses the
// first added of those that are live); without one the air is clear. Seen through its proxy in
// the render world.

#include "platform/engine/color.hpp"
#include "platform/engine/component.hpp"
#include "platform/graphics/render_proxy_handle.hpp"

namespace platform {

class Atmosphere : public Component {
 public:
  Atmosphere() = default;

  // Fog starts at `start` metres from the camera and hides everything from `end` on; an end at
  // or before the start means no fog. Distances are kept finite and never negative.
  float fogStart() const { return fogStart_; }
  float fogEnd() const { return fogEnd_; }
  bool hasFog() const { return fogEnd_ > fogStart_; }
  void setFog(Color colour, float start, float end);
  void clearFog();
  Color fogColor() const { return fogColor_; }

  // How thick the snowfall is, 0 (none) to 1 (a blizzard); other values are clamped.
  float snowfall() const { return snowfall_; }
  void setSnowfall(float amount);

  // None while the air is not live (disabled, or its object inactive).
  RenderProxyId renderProxy() const { return proxy_.id(); }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  RenderLook look() const;
  void lookChanged();

  Color fogColor_{0.8f, 0.84f, 0.9f, 1.0f};
  float fogStart_ = 0.0f;
  float fogEnd_ = 0.0f;
  float snowfall_ = 0.0f;
  RenderProxyHandle proxy_;
};

}  // namespace platform
