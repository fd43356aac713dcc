/*
 * Keeps the player's hit points, meters and the one-way switch to death. Starvation ticks from
 * onUpdate go through takeDamage like any other hit, so they are recorded, flashed and raised as
 * events in the same way. Once dead_ is set, healing, damage and the draining of the meters all
 * stop, and nothing here clears it.
 */
#include "platform/kit/player_health.hpp"

#include <algorithm>
#include <cmath>

#include "platform/combat/combat_events.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

void PlayerHealth::heal(float amount, bool hungerThirst) {
  // The negated comparison also turns away NaN, which a plain amount <= 0 would let through.
  if (dead_ || !(amount > 0.0f))
    return;
  hitPoints = std::min(maxHitPoints, hitPoints + amount);
  if (hungerThirst) {
    hunger = std::min(kFullMeter, hunger + amount);
    thirst = std::min(kFullMeter, thirst + amount);
  }
}

void PlayerHealth::takeDamage(const DamageInfo& hit) {
  // NaN or negative damage would heal or poison the hit points; it is no damage at all.
  if (dead_ || !(hit.amount > 0.0f))
    return;
  lastHit_ = hit;
  hitPoints = std::max(0.0f, hitPoints - hit.amount);
  notifyPain();
  engine().system<CombatEvents>().playerHurt.raise(
      PlayerHurt{hit.amount, hit.attackerPosition, object().position()});
  if (hitPoints <= 0.0f) {
    // Set before playerDied goes out, so a listener that calls takeDamage or heal is turned away.
    dead_ = true;
    engine().system<CombatEvents>().playerDied.raise(Ref<SceneObject>(object()));
  }
}

void PlayerHealth::notifyPain() {
  PainOverlay* overlay = painOverlay.get();
  if (overlay == nullptr)
    overlay = engine().findComponent<PainOverlay>();
  if (overlay != nullptr)
    overlay->showPain();
}

void PlayerHealth::onUpdate() {
  if (!hungerAndThirst || dead_)
    return;
  const float dt = time().deltaTime();
  hunger = std::max(0.0f, hunger - hungerPerSecond * dt);
  thirst = std::max(0.0f, thirst - thirstPerSecond * dt);
  if (hunger > 0.0f && thirst > 0.0f) {
    starvingFor_ = 0.0f;
    return;
  }
  starvingFor_ += dt;
  // An interval of 0 or less would hurt in an endless loop; it counts as one second.
  const float interval = starvingInterval > 0.0f ? starvingInterval : 1.0f;
  while (starvingFor_ >= interval && !dead_) {
    // Subtracting keeps the remainder: 2.5 seconds at an interval of 1 deal two hits and carry 0.5
    // over.
    starvingFor_ -= interval;
    DamageInfo starving;
    starving.amount = starvingDamage;
    starving.attackerPosition = object().position();
    takeDamage(starving);
  }
}

}  // namespace platform
