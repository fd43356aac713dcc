#include "cinematics/rotator.hpp"

#include <cmath>

#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

void Rotator::onUpdate() {
  time += Component::time().deltaTime();
  const float turn = curve.evaluate(time) * speed;
  const float yaw = object().eulerAngles().y;
  // A curve or speed that is not a number would spoil the rotation for good: it only levels.
  object().setEulerAngles(platform::Vec3(0.0f, std::isfinite(turn) ? yaw + turn : yaw, 0.0f));
}

}  // namespace game
