#include "mission/kit_link.hpp"

#include <algorithm>

#include "core/preference_access.hpp"
#include "mission/game_manager.hpp"
#include "platform/combat/combat_events.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/kit/player_body.hpp"
#include "platform/storage/preference_store.hpp"

namespace game {

namespace {
constexpr float kMinAimSensitivity = 0.1f;
constexpr float kMaxAimSensitivity = 3.0f;
constexpr float kPercent = 100.0f;
}  // namespace

float KitLink::storedAimSensitivity() {
  platform::PreferenceStore& store = preferenceStore(engine());
  if (!store.hasKey(kAimSensitivityPreference))
    return 1.0f;
  const float stored =
      static_cast<float>(store.getInt(kAimSensitivityPreference, static_cast<int>(kPercent))) /
      kPercent;
  const float kept = std::clamp(stored, kMinAimSensitivity, kMaxAimSensitivity);
  if (kept != stored)
    log().error("Preference " + std::string(kAimSensitivityPreference) +
                " is out of range; using " + std::to_string(static_cast<int>(kept * kPercent)));
  return kept;
}

void KitLink::onStart() {
  const float sensitivity = storedAimSensitivity();
  for (platform::PlayerBody* body :
       engine().findComponents<platform::PlayerBody>(platform::FindMode::IncludeInactive))
    body->aimSensitivity = sensitivity;
}

void KitLink::onEnable() {
  // Connections end when the link is disabled or removed, so no report reaches a gone mission.
  platform::CombatEvents& events = engine().system<platform::CombatEvents>();
  connect(events.enemyDied, &KitLink::enemyDied);
  connect(events.headShot, &KitLink::headShot);
  connect(events.playerDied, &KitLink::playerDied);
}

void KitLink::enemyDied(const platform::Ref<platform::SceneObject>&) {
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
