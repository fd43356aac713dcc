#pragma once
// The mission's side of the fight: passes what the kit and the enemies report (an enemy died, a
// head shot landed, the player died) on to the mission manager, and gives every player body of
// the scene the aim sensitivity the player chose in the settings.
//
// One per gameplay scene, beside the mission manager. Reports that come while no mission manager
// is registered are one error line each and are dropped.

#include <string_view>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

// Hundredths of the aim sensitivity, written by the settings panel: 100 is 1.0.
inline constexpr std::string_view kAimSensitivityPreference = "aimSensitivityPercent";

class KitLink : public platform::Component {
 public:
  // The stored sensitivity, clamped to 0.1 to 3.0; 1.0 when none is stored.
  float storedAimSensitivity();

 protected:
  void onEnable() override;
  void onStart() override;

 private:
  void enemyDied(const platform::Ref<platform::SceneObject>& enemy);
  void headShot(const platform::Ref<platform::SceneObject>& enemy);
  void playerDied(const platform::Ref<platform::SceneObject>& player);
};

}  // namespace game
