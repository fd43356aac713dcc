#pragma once
// The player's hit points: damage from guns, blasts and hazards, healing from pickups, death,
// and optional hunger and thirst that wear the player down when left empty. Each time the player
// is hurt the scene's pain overlay flashes; the death is raised once on CombatEvents.playerDied,
// and a dead player takes neither damage nor healing.

#include "platform/combat/damage.hpp"
#include "platform/engine/ref.hpp"
#include "platform/kit/pain_overlay.hpp"

namespace platform {

class PlayerHealth : public Damageable {
 public:
  float hitPoints = 100.0f;
  float maxHitPoints = 100.0f;
  // The overlay that flashes on each hurt; empty: the first active one in the scene.
  Ref<PainOverlay> painOverlay;

  // Hunger and thirst: off unless the scene turns them on. Each meter runs from 100 (full) down
  // to 0 at its rate per second; while either is empty the player loses `starvingDamage` hit
  // points every `starvingInterval` seconds.
  bool hungerAndThirst = false;
  float hunger = 100.0f;
  float thirst = 100.0f;
  float hungerPerSecond = 0.5f;
  float thirstPerSecond = 0.8f;
  float starvingDamage = 5.0f;
  float starvingInterval = 1.0f;

  static constexpr float kFullMeter = 100.0f;

  // Adds hit points up to the maximum. Healing that comes from eating or drinking (the flag)
  // fills the hunger and thirst meters by the same amount as well.
  void heal(float amount, bool hungerThirst = false);
  void takeDamage(const DamageInfo& hit) override;
  float health() const override { return hitPoints; }
  float maxHealth() const override { return maxHitPoints; }
  bool dead() const { return dead_; }
  // The last damage that landed (where the attacker stood, whether it was melee).
  const DamageInfo& lastHit() const { return lastHit_; }

 protected:
  void onUpdate() override;

 private:
  void notifyPain();

  bool dead_ = false;
  float starvingFor_ = 0.0f;
  DamageInfo lastHit_;
};

}  // namespace platform
