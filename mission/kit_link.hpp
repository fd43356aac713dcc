#pragma once
// The mission's side of the fight: passes what the kit and the enemies report (an enemy died, a
// head shot landed, the player died) on to the mission manager, and applies the aim sensitivity
// the player chose in the settings to the input state the player bodies turn by (a gameplay scene
// opened directly has not been through a menu that applied it).
//
// One per gameplay scene, beside the mission manager. Reports that come while no mission manager
// is registered are one error line each and are dropped.

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

class KitLink : public platform::Component {
 protected:
  void onEnable() override;
  void onStart() override;

 private:
  void enemyDied(const platform::Ref<platform::SceneObject>& enemy);
  void headShot(const platform::Ref<platform::SceneObject>& enemy);
  void playerDied(const platform::Ref<platform::SceneObject>& player);
};

}  // namespace game
