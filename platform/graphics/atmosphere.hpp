#pragma once
// The air of a scene: fog that thickens with distance from the camera towards its colour, and
// falling snow around the camera. A scene asks for them by carrying one (the front end uses the
// first it finds); without one the air is clear.

#include "platform/engine/color.hpp"
#include "platform/engine/component.hpp"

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
  void clearFog() { fogStart_ = fogEnd_ = 0.0f; }
  Color fogColor() const { return fogColor_; }

  // How thick the snowfall is, 0 (none) to 1 (a blizzard); other values are clamped.
  float snowfall() const { return snowfall_; }
  void setSnowfall(float amount);

 private:
  Color fogColor_{0.8f, 0.84f, 0.9f, 1.0f};
  float fogStart_ = 0.0f;
  float fogEnd_ = 0.0f;
  float snowfall_ = 0.0f;
};

}  // namespace platform
