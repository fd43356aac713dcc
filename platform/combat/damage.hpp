#pragma once
// What a hit is and what can take one. The player's body (the first-person kit) and the enemies
// (the AI) both take damage through this one interface, so a gun, a blast or a melee strike hurts
// either without knowing which it met.

#include <cstdint>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

// Where a hit landed. A head hit on an enemy is a head shot.
enum class HitZone : std::uint8_t { Body, Head };

struct DamageInfo {
  float amount = 0.0f;
  Vec3 attackerPosition{0.0f};
  bool melee = false;
  HitZone zone = HitZone::Body;
  Ref<SceneObject> attacker;  // empty for the world (a hazard, a fall)
};

// A body with hit points. Implementations clamp at 0, report a death once, and ignore damage
// once dead.
class Damageable : public Component {
 public:
  virtual void takeDamage(const DamageInfo& hit) = 0;
  virtual float health() const = 0;
  virtual float maxHealth() const = 0;
  bool alive() const { return health() > 0.0f; }
};

// A collider that belongs to a body elsewhere in its tree (an enemy's head sphere, a limb):
// hits on it are passed to the body with this zone.
class HitBox : public Component {
 public:
  HitZone zone = HitZone::Body;
  // The body this box belongs to; empty means the nearest Damageable up the hierarchy.
  Ref<SceneObject> body;
};

// The Damageable that a hit on `struck` reaches: its own, a hit box's body, or the nearest one
// up the hierarchy. Null when nothing there takes damage.
Damageable* findDamageable(SceneObject& struck, HitZone* zoneOut = nullptr);

}  // namespace platform
