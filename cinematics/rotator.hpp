#pragma once
// Scene decoration that spins its object about the world's vertical axis, each frame by the
// curve's value at the time since it started, times the speed. It keeps the object level.

#include "platform/engine/component.hpp"
#include "platform/graphics/animation_curve.hpp"

namespace game {

class Rotator : public platform::Component {
 public:
  platform::AnimationCurve curve;
  float speed = 0.0f;
  // Seconds of game time since the component started.
  float time = 0.0f;

 protected:
  void onUpdate() override;
};

}  // namespace game
