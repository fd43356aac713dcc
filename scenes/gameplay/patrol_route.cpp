#include "scenes/gameplay/patrol_route.hpp"

#include "platform/ai/enemy.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/scene_object.hpp"

namespace scenes {

void PatrolRoute::onStart() {
  auto* enemy = object().getComponent<platform::Enemy>();
  if (enemy == nullptr || !enemy->patrolPoints.empty())
    return;
  const platform::Vec3 post = object().position();
  // One draw a statement: the order of a call's arguments is the compiler's to choose, and the
  // same seed must give the same route with every compiler.
  const float dx = random().range(-spread, spread);
  const float dz = random().range(-spread, spread);
  const platform::Vec3 spot = towards + platform::Vec3(dx, 0.0f, dz);
  enemy->patrolPoints = {platform::Vec3(spot.x, post.y, spot.z), post};
}

}  // namespace scenes
