/*
 * Looks the player up once for many askers. player() refreshes the cached handle and checks it,
 * and playerBody() and aimPoint() build on its answer; the fire holders are a separate list that
 * fireHeld() prunes and reads.
 */
#include "platform/ai/ai_targets.hpp"

#include <algorithm>

#include "platform/combat/damage.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/collider.hpp"

namespace platform {

void AiTargets::refresh() {
  const std::uint64_t frame = engine_.time().frameCount();
  // A change in either counter forces a new search; the remembered values start at all ones, so
  // the first call searches too.
  if (frame == seenFrame_ && step_ == seenStep_)
    return;
  seenFrame_ = frame;
  seenStep_ = step_;
  player_ = Ref<SceneObject>(engine_.findWithTag(playerTag));
}

SceneObject* AiTargets::player() {
  refresh();
  SceneObject* p = player_.get();
  // Checked on every call, since the cached object may be switched off within the step.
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

void AiTargets::holdFire(Component& holder) {
  for (const Ref<Component>& h : fireHolders_) {
    if (h.get() == &holder)
      return;
  }
  fireHolders_.emplace_back(holder);
}

void AiTargets::releaseFire(const Component& holder) {
  std::erase_if(fireHolders_, [&](const Ref<Component>& h) { return h.get() == &holder; });
}

bool AiTargets::fireHeld() {
  // Emptied handles go first, because the check below dereferences each one left.
  std::erase_if(fireHolders_, [](const Ref<Component>& h) { return !h; });
  return std::any_of(fireHolders_.begin(), fireHolders_.end(),
                     [](const Ref<Component>& h) { return h->isActiveAndEnabled(); });
}

}  // namespace platform
