#include "cinematics/facing.hpp"

#include <cmath>

#include "platform/engine/scene_object.hpp"

namespace game {

namespace {
constexpr float kNoDistance = 1e-6f;
// Closer to vertical than this, the world's up no longer tells which way is up.
constexpr float kVerticalCosine = 0.99999f;
constexpr float kQuarterTurn = 90.0f;
}  // namespace

void faceTowards(platform::SceneObject& object, platform::Vec3 point) {
  const platform::Vec3 offset = point - object.position();
  const float length = glm::length(offset);
  if (!(length > kNoDistance))
    return;
  const platform::Vec3 direction = offset / length;
  if (std::abs(direction.y) > kVerticalCosine) {
    // Positive pitch looks down.
    const float yaw = object.eulerAngles().y;
    object.setEulerAngles(
        platform::Vec3(direction.y > 0.0f ? -kQuarterTurn : kQuarterTurn, yaw, 0.0f));
    return;
  }
  object.setRotation(glm::quatLookAtLH(direction, platform::kVecUp));
}

}  // namespace game
