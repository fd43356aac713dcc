#pragma once
// The mission's screens on the 1920×1080 canvas: the heads-up display (kills, bombs, ammunition,
// crosshair, portrait, pause, reload, automatic aim and automatic fire), the parachute button, the
// level-complete, game-over and pause panels, the head-shot banner, the pain flash, the black
// curtain of the mission's fader and the message panel the intro types its briefing into. Every
// button is bound by operation name to the mission manager (or the gun control), as a player
// presses it.

#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace game {
class GameManager;
class LevelGunController;
}  // namespace game

namespace scenes {

class AmmoDisplay;
class HealthDisplay;

struct GameplayHud {
  platform::Ref<platform::SceneObject> hud;  // the in-play panel, with a control group
  platform::Ref<platform::SceneObject> parachuteButton;
  platform::Ref<platform::SceneObject> fader;
  platform::Ref<platform::SceneObject> messagePanel;  // its first child types the briefing
  platform::Ref<platform::SceneObject> painFlash;
  platform::Ref<platform::Text> ammoText;
  platform::Ref<platform::Image> bombBar;
  platform::Ref<platform::SceneObject> bombBarObject;
  platform::Ref<HealthDisplay> health;  // the player's build gives it the player's health
  platform::Ref<AmmoDisplay> ammo;      // the player's build gives it the guns
};

// Fills the mission manager's panels and texts and the gun control's buttons.
GameplayHud buildGameplayHud(platform::Engine& engine, game::GameManager& manager,
                             game::LevelGunController& guns);

}  // namespace scenes
