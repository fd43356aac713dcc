/*
 * Relays three combat events to the mission manager. Each handler ignores which object was
 * reported and looks the manager up when the event arrives, so the link keeps no pointer that
 * could outlive its scene. Subscribing belongs to enabling, while the stored aim sensitivity is
 * applied at start.
 */
#include "mission/kit_link.hpp"

#include "mission/game_manager.hpp"
#include "platform/combat/combat_events.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "settings/player_settings.hpp"

namespace game {

void KitLink::onStart() {
  applyAimSensitivity(engine(), storedAimSensitivity());
}

void KitLink::onEnable() {
  // Connections end when the link is disabled or removed, so no report reaches a gone mission.
  platform::CombatEvents& events = engine().system<platform::CombatEvents>();
  connect(events.enemyDied, &KitLink::enemyDied);
  connect(events.headShot, &KitLink::headShot);
  connect(events.playerDied, &KitLink::playerDied);
}

void KitLink::enemyDied(const platform::Ref<platform::SceneObject>&) {
  // The manager is registered only while its scene is loaded, so null is an expected answer here
  // and the kill is then logged, not queued.
  if (GameManager* mission = GameManager::Instance())
    mission->CountDie();
  else
    log().error("No mission manager is registered; a kill was not counted");
}

void KitLink::headShot(const platform::Ref<platform::SceneObject>&) {
  if (GameManager* mission = GameManager::Instance())
    mission->HeadShotFunction();
  else
    log().error("No mission manager is registered; a head shot was not counted");
}

void KitLink::playerDied(const platform::Ref<platform::SceneObject>&) {
  if (GameManager* mission = GameManager::Instance())
    mission->GameOver();
  else
    log().error("No mission manager is registered; the player's death ends nothing");
}

}  // namespace game
