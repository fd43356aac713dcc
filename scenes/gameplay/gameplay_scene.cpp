#include "scenes/gameplay/gameplay_scene.hpp"
#include "scenes/common/screen_kit.hpp"

#include <memory>
#include <string>

#include "cinematics/level1_tutorial.hpp"
#include "core/game_modes.hpp"
#include "core/nyx_game_manager.hpp"
#include "core/ownership.hpp"
#include "core/scenes.hpp"
#include "menus/character_look.hpp"
#include "menus/inapp_or_rewarded_script.hpp"
#include "menus/nyx_level_selection.hpp"
#include "mission/fire_grace.hpp"
#include "mission/game_manager.hpp"
#include "mission/kit_link.hpp"
#include "mission/level_gun_controller.hpp"
#include "mission/level_manager.hpp"
#include "platform/audio/procedural_clips.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/atmosphere.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "scenes/common/panel.hpp"
#include "scenes/common/run_services.hpp"
#include "scenes/gameplay/feedback_hud.hpp"
#include "scenes/gameplay/gameplay_hud.hpp"
#include "scenes/gameplay/gameplay_parts.hpp"
#include "scenes/gameplay/gameplay_tables.hpp"
#include "scenes/gameplay/level_table.hpp"
#include "scenes/gameplay/mission_controls.hpp"
#include "scenes/gameplay/retry_mark.hpp"
#include "scenes/gameplay/scope_overlay.hpp"
#include "scenes/gameplay/sequence_skip.hpp"
#include "scenes/worlds/world_layout.hpp"

namespace scenes {

namespace {

using platform::SceneObject;
using platform::Vec3;

// The mode whose missions are played. Opened without the menus (no mode was ever chosen, or the
// stored number is not a mode), the scene plays the free mode, as its mode button would have
// chosen it, and says so. The mode index (the environment, the dive point) lives only for the
// run while the mode number is stored, so a run that reaches the mission without the mode screen
// (the main menu's gun shop leads to the loading screen) takes the index from the stored number:
// every part of the mission then reads the same mode.
int playedMode(platform::Engine& engine) {
  int mode = game::modeNumber();
  if (mode < game::kFirstMode || mode > game::kLastMode) {
    engine.log().info("GamePlay: no mode was chosen in the menus (stored mode " +
                      std::to_string(mode) + "); playing the free mode");
    mode = game::kFirstMode;
    game::setModeNumber(mode);
  }
  int& index = game::Nyx_LevelSelection::ModeNum();
  if (index != mode - 1) {
    engine.log().info("GamePlay: the mode index " + std::to_string(index) +
                      " follows the stored mode " + std::to_string(mode));
    index = mode - 1;
  }
  return mode;
}

// Flags around the landing zone that appear as the screen fades before touch-down.
SceneObject& fenceEnvironment(platform::Engine& engine, int modeIndex) {
  SceneObject& fence = engine.createObject("FenceEnvironment");
  fence.setTag("Fence");
  const WorldLayout& layout = worldLayout(modeIndex);
  const auto pole =
      std::make_shared<platform::Material>("flag-pole", platform::Color{0.8f, 0.8f, 0.75f, 1.0f});
  const auto cloth =
      std::make_shared<platform::Material>("flag", platform::Color{0.9f, 0.5f, 0.1f, 1.0f});
  for (std::size_t k = 0; k < layout.startPoints.size(); ++k) {
    const Vec3 at = layout.startPoints[k] + Vec3(0.0f, 0.0f, 3.0f);
    SceneObject& flag = fence.createChild("Flag" + std::to_string(k));
    flag.setPosition(at);
    SceneObject& stick = flag.createChild("Pole");
    stick.setLocalPosition(Vec3(0.0f, 1.2f, 0.0f));
    stick.setLocalScale(Vec3(0.06f, 2.4f, 0.06f));
    stick.addComponent<platform::MeshRenderer>(platform::PrimitiveShape::Box, pole);
    SceneObject& banner = flag.createChild("Banner");
    banner.setLocalPosition(Vec3(0.3f, 2.1f, 0.0f));
    banner.setLocalScale(Vec3(0.6f, 0.35f, 0.02f));
    banner.addComponent<platform::MeshRenderer>(platform::PrimitiveShape::Box, cloth);
  }
  return fence;
}

// The snowfield's weather: falling snow and a white haze; the mission manager shows it in the snow
// mode only.
SceneObject& snow(platform::Engine& engine) {
  SceneObject& object = engine.createObject("Snow");
  auto& air = object.addComponent<platform::Atmosphere>();
  air.setSnowfall(0.7f);
  air.setFog({0.78f, 0.82f, 0.88f, 1.0f}, 25.0f, 120.0f);
  return object;
}

// The mission's keys and focus, the pointer's capture and the scope, once the player and the
// panels exist.
void buildControls(platform::Engine& engine, const GameplayHud& hud, const PlayerParts& player,
                   const game::GameManager& manager, const RunServices& services,
                   const SequenceSkip& skip) {
  SceneObject& holder = engine.createObject("MissionControls");
  auto& controls = holder.addComponent<MissionControls>();
  controls.hud = hud.hud;
  controls.player = player.player;
  controls.pauseButton = hud.pauseButton;
  controls.pausePanel = manager.pnPause;
  controls.resumeButton = hud.resumeButton;
  controls.briefingPanel = hud.briefingPanel;
  controls.briefingCloseButton = hud.briefingCloseButton;
  controls.gameOverPanel = manager.pnGameOver;
  controls.completePanel = manager.pnLevelComplete;
  controls.settingsPanel = services.settingsPanel;
  controls.settingsCloseButton = services.settingsCloseButton;
  controls.skipButton = skip.button;
  auto& scope = holder.addComponent<ScopeOverlay>();
  scope.sights = player.sights;
  scope.scope = hud.scope;
  scope.crosshair = hud.crosshair;
}

}  // namespace

void buildGamePlay(platform::Engine& engine) {
  RunServices& services = ensureRunServices(engine);
  // The coin balance is the menus' and the won mission's: over the fight it would sit on the
  // display's buttons.
  if (game::InappOrRewardedScript* coins = services.coins.get())
    coins->HideCoins();
  const int mode = playedMode(engine);
  const int modeIndex = game::Nyx_LevelSelection::ModeNum();
  // Only an owned soldier plays (the menus' gun shop leads here without the roster), and every part
  // of the mission reads that one from the run state.
  game::playingPlayer(engine.log());

  // The mission manager first: the spawner's quantities are assigned by whichever starts first.
  SceneObject& managerObject = engine.createObject("GameManager");
  auto& manager = managerObject.addComponent<game::GameManager>();
  manager.playableLevels = kMissionsPerMode;
  manager.levDetails = missionTable(mode);
  for (const WorldLayout& layout : worldLayouts())
    manager.EnvironmentNames.emplace_back(layout.sceneName);
  // Every kill, head shot and death of the fight reaches the mission manager through here.
  managerObject.addComponent<game::KitLink>();

  auto& guns = engine.createObject("GunControl").addComponent<game::LevelGunController>();
  const GameplayHud hud = buildGameplayHud(engine, manager, guns);
  const PlayerParts player = buildPlayer(engine, guns, hud);
  player.view->getComponent<platform::Camera>()->setClearColor(skyColor(mode - 1));
  buildFeedbackHud(hud, player);

  SceneObject& spawning = buildSpawning(engine, hud);
  auto& levels = engine.createObject("LevelManager").addComponent<game::LevelManager>();
  buildLayouts(engine, levels, *player.player);
  manager.levelManager = levels;

  // The battle music is the level's background loop; the level controller applies the stored
  // settings at its start and must start before the intro takes the heads-up display away.
  SceneObject& musicObject = engine.createObject("BattleMusic");
  auto& music = musicObject.addComponent<platform::SoundSource>();
  music.setClip(platform::kMusicLoopClip);
  music.setLoop(true);
  music.setVolume(0.5f);
  buildLevelController(engine, mode, {player.player, musicObject, hud, manager, levels});

  SceneObject& fence = fenceEnvironment(engine, modeIndex);
  // The first mission of the campaign tells the story; every other one starts with the drop, and
  // so does a mission played again (its story and intro were just seen): its drop begins at once.
  // The portrait stays the roster player's own (the mission manager shows it): the character
  // dresses the body, the hands and the figures of the intro and the drop.
  const bool retried = takeRetryMark(engine);
  SequenceSkip& skip = buildSequenceSkip(engine, hud);
  const IntroLinks links{spawning, fence, player.look, player.player, skip};
  // Nobody is shot before the player has had a moment to look round, nor while the tutorial talks.
  auto& grace = engine.createObject("FireGrace").addComponent<game::FireGrace>();
  grace.spawning = spawning;
  if (mode == game::kFirstMode && game::Nyx_GameManager::Instance().currentLevel == 1 && !retried) {
    grace.tutorial = buildStory(engine, hud, player, links);
  } else {
    buildIntro(engine, modeIndex, manager, hud, links);
    skip.startAtJump = retried;
  }
  buildControls(engine, hud, player, manager, services, skip);
  // The display's words read over the battlefield.
  if (hud.hud)
    overTheWorld(*hud.hud);
  manager.Snow = snow(engine);
}

void registerGamePlay(platform::Engine& engine) {
  engine.scenes().registerScene(std::string(kGamePlayScene),
                                static_cast<int>(game::Scenes::GamePlay), buildGamePlay);
}

}  // namespace scenes
