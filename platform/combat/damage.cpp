/*
 * Finds what a hit damages by climbing the parents from the struck object, or from its hit box's
 * body if set.
 */
#include "platform/combat/damage.hpp"

namespace platform {

Damageable* findDamageable(SceneObject& struck, HitZone* zoneOut) {
  HitZone zone = HitZone::Body;
  SceneObject* start = &struck;
  if (auto* box = struck.getComponent<HitBox>()) {
    zone = box->zone;
    if (SceneObject* body = box->body.get())
      start = body;
  }
  for (SceneObject* at = start; at != nullptr; at = at->parent()) {
    if (auto* d = at->getComponent<Damageable>()) {
      // Written only on success; a null result leaves it untouched.
      if (zoneOut != nullptr)
        *zoneOut = zone;
      return d;
    }
  }
  return nullptr;
}

}  // namespace platform
