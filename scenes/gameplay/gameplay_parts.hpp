#pragma once
// The pieces the gameplay scene is put together from, each in its own file: the player with the
// kit and the five guns, the enemy and bomb spawning with the mission layouts and health packs, and
// the helicopter intro with one skydiver per roster player. The scene's builder wires them to
// the mission manager and to each other.

#include <vector>

#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"

namespace game {
class GameManager;
class LevelGunController;
class LevelManager;
}  // namespace game

namespace platform {
class AimDownSights;
class Image;
}  // namespace platform

namespace game {
class CharacterLook;
class Level1Tutorial;
}  // namespace game

namespace scenes {

struct GameplayHud;
struct WorldLayout;
class SequenceSkip;

struct PlayerParts {
  platform::Ref<platform::SceneObject> player;  // tagged "Player", on the ground at a start point
  platform::Ref<platform::SceneObject> view;    // the eyes: the first-person camera and the guns
  // Dresses the sleeves, the portrait and, as the intro adds them, the bodies in the helicopter
  // and on the drop in the chosen character's uniform.
  platform::Ref<game::CharacterLook> look;
  // Zooms the view down the held gun's sights while the aim control is held.
  platform::Ref<platform::AimDownSights> sights;
};

// The player of the chosen character with its health, body, camera, hands with their sleeves,
// the five guns (the chosen one is taken up by the gun control) and the pain flash of the
// heads-up display.
PlayerParts buildPlayer(platform::Engine& engine, game::LevelGunController& guns,
                        const GameplayHud& hud);

// The spawner with the five modes' soldiers and spawn points, the bomb templates and points of the
// bomb mode, and its win check; returns its object (which the intro hides and the landing shows).
platform::SceneObject& buildSpawning(platform::Engine& engine, const GameplayHud& hud);

// The level manager with 13 layouts and four start points per mode, each mode's health packs;
// the player stands at the played mode's first start point until the level manager places it.
void buildLayouts(platform::Engine& engine, game::LevelManager& levels,
                  platform::SceneObject& player);

// What the level controller is wired to: the player on the ground, the battle music (its
// background loop), the heads-up display and the mission's panels, and the mission layouts.
struct LevelLinks {
  platform::Ref<platform::SceneObject> player;
  platform::Ref<platform::SceneObject> music;
  const GameplayHud& hud;
  game::GameManager& manager;
  const game::LevelManager& levels;
};

// The level controller tagged "GameController" with the played mode's 13 level records, its
// countdown and objective labels on the heads-up display and the game-over panel as its failed
// dialog. Built before the intro and the story, whose starts take the display and the player away
// after the controller's start has shown them.
void buildLevelController(platform::Engine& engine, int mode, const LevelLinks& links);

struct IntroLinks {
  platform::Ref<platform::SceneObject> spawning;
  platform::Ref<platform::SceneObject> fence;
  platform::Ref<game::CharacterLook> look;      // takes the seated and falling bodies' cloth
  platform::Ref<platform::SceneObject> player;  // on the ground; put away while the drop falls
  SequenceSkip& skip;
};

// SKIP over the story, the intro and the drop, and the mark that the mission is played again,
// bound to the buttons that replay it. The intro or the story gives it what it skips.
SequenceSkip& buildSequenceSkip(platform::Engine& engine, const GameplayHud& hud);

// The helicopter at the chosen mode's battlefield with its camera, door and seated agents, the
// skydivers with their cameras, canopies, steering and falling bodies, the drop points and the
// parachute and fade zones under them, the altitude shown while falling, the intro director and
// the player's hand-over at the landing. Fills the mission manager's parachute list.
void buildIntro(platform::Engine& engine, int modeIndex, game::GameManager& manager,
                const GameplayHud& hud, const IntroLinks& links);

// The first mission's story instead of the drop: the cutscene with its track, the meeting of
// the two agents and the tutorial, and the hand-over to the player that keeps the enemies and the
// heads-up display away until the tutorial shows. Returns the tutorial, whose lines hold the
// enemies' fire.
game::Level1Tutorial& buildStory(platform::Engine& engine, const GameplayHud& hud,
                                 const PlayerParts& player, const IntroLinks& links);

}  // namespace scenes
