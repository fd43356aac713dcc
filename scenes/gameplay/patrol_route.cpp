/*
 * Gives an enemy that has no patrol points yet a two-point route at start: a random spot around
 * `towards`, then its own post.
 */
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
  const platform::Vec3 spot = towards + platform::Vec3(random().range(-spread, spread), 0.0f,
                                                       random().range(-spread, spread));
  // The spot borrows the post's height, so `towards.y` has no effect.
  enemy->patrolPoints = {platform::Vec3(spot.x, post.y, spot.z), post};
}

}  // namespace scenes
