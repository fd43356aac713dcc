/*
 * Keeps the object found by the player's tag until the frame count or the physics step count
 * changes. Each public query passes through that check, so callers within one step share a single
 * search.
 */
#include "platform/ai/ai_targets.hpp"

#include "platform/combat/damage.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/collider.hpp"

namespace platform {

void AiTargets::refresh() {
  const std::uint64_t frame = engine_.time().frameCount();
  if (frame == seenFrame_ && step_ == seenStep_)
    return;
  seenFrame_ = frame;
  seenStep_ = step_;
  player_ = Ref<SceneObject>(engine_.findWithTag(playerTag));
}

SceneObject* AiTargets::player() {
  refresh();
  SceneObject* p = player_.get();
  // Tested again at each call, because the kept object can be switched off or start being
  // destroyed before the next refresh.
  return p && p->activeInHierarchy() && !p->isDestroying() ? p : nullptr;
}

Damageable* AiTargets::playerBody() {
  SceneObject* p = player();
  return p ? findDamageable(*p) : nullptr;
}

Vec3 AiTargets::aimPoint() {
  SceneObject* p = player();
  if (!p)
    return kVecZero;
  if (const auto* c = p->getComponent<Collider>())
    return p->position() + p->rotation() * (c->center() * p->lossyScale());
  return p->position();
}

}  // namespace platform
