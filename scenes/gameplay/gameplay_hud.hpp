#pragma once
// The mission's screens on the 1920×1080 canvas: the heads-up display (kills, bombs, ammunition,
// crosshair, portrait, health, pause, briefing, the thumb controls FIRE, AIM, JUMP and RELOAD,
// automatic aim and automatic fire, and the scope a scoped gun shows while aiming), the parachute
// button, the level-complete, game-over, pause and briefing panels, the head-shot banner, the pain
// flash, the black curtain of the mission's fader and the message panel the intro and the tutorial
// type into. Every button is bound by operation name to the mission manager (or the gun control,
// or the settings panel), as a player presses it; the thumb controls hold their input buttons.
//
// What is only drawn (the flash, the curtain, the banner, the message panel, the scope, bars and
// pictures) lets every press through, and no two controls overlap: a control that shows can be
// pressed at its middle.

#include <vector>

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
  // The pause and briefing buttons and panels: the level controller binds its pause and resume
  // to them, and the mission's keys press them.
  platform::Ref<platform::Button> pauseButton;
  platform::Ref<platform::Button> resumeButton;
  platform::Ref<platform::SceneObject> briefingPanel;
  platform::Ref<platform::Button> briefingOpenButton;
  platform::Ref<platform::Button> briefingCloseButton;
  // Shown over the view while aiming a scoped gun, with the crosshair hidden.
  platform::Ref<platform::SceneObject> scope;
  platform::Ref<platform::SceneObject> crosshair;
  // What plays the mission again: RETRY, REPLAY and the pause menu's RESTART.
  std::vector<platform::Ref<platform::Button>> replayButtons;
};

// Drawn, never pressed: every widget of the branch lets presses through to what lies under it,
// so a picture over a button never takes its presses.
void decoration(platform::SceneObject& object);

// Fills the mission manager's panels and texts and the gun control's buttons.
GameplayHud buildGameplayHud(platform::Engine& engine, game::GameManager& manager,
                             game::LevelGunController& guns);

}  // namespace scenes
