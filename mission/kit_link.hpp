#pragma once
// The mission's side of the fight: passes what the kit and the enemies report (an enemy died, a
// head shot landed, the player died) on to the mission manager, and gives every player body of
// the scene the aim sensitivity the player chose in the settings.
//
// One per gameplay scene, beside the mission manager. Reports that come while no mission manager
// is registered are one error line each and are dropped.

#include <cstdint>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace game {

// Hundredths of the aim sensitivity, written by the settings panel: 100 is 1.0.
inline constexpr std::string_view kAimSensitivityPreference = "aimSensitivityPercent";

class KitLink : public platform::Component {
 public:
  // The stored sensitivity, clamped to 0.1 to 3.0; 1.0 when none is stored.
  float storedAimSensitivity();

 protected:
  void onEnable() override;
  void onDisable() override;
  void onStart() override;

 private:
  void enemyDied();
  void headShot();
  void playerDied();

  std::uint64_t enemyDiedToken_ = 0;
  std::uint64_t headShotToken_ = 0;
  std::uint64_t playerDiedToken_ = 0;
};

}  // namespace game
