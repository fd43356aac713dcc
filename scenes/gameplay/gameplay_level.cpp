// The mission's level controller, tagged "GameController": one level record per mission of the
// played mode, each with that mission's layout as its content and one objective, and a countdown
// in the bomb mode; every roster player is the one player on the ground with the heads-up display
// as its controls; the countdown and the objective are labels on the display, and the game-over
// panel is its failed dialog, where a time-out names its reason.

#include <string>
#include <utility>

#include "core/level_controller_api.hpp"
#include "core/nyx_game_manager.hpp"
#include "core/scenes.hpp"
#include "level/nyx_game_controller.hpp"
#include "mission/game_manager.hpp"
#include "mission/level_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/control_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/content_sizes.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/gameplay/gameplay_hud.hpp"
#include "scenes/gameplay/gameplay_parts.hpp"
#include "scenes/gameplay/level_table.hpp"

namespace scenes {

namespace {

using platform::SceneObject;

// The mission's own panels open as the controller's dialogs do: the failed one 1.5 s after the
// loss, the complete one 4.5 s after the win.
constexpr float kFailDialogSeconds = 1.5f;
constexpr float kWinDialogSeconds = 4.5f;

// The countdown sits beside the counters along the top, the objective under them; both are part
// of the heads-up display, so the intro hides them with it.
void levelLabels(SceneObject& hud, game::Dialogs& dialogs) {
  SceneObject& timer = placedChild(hud, "LevelTimer", {1290, 960, 160, 70});
  auto& back = timer.addComponent<platform::Image>();
  back.setPicture("plate");
  back.setColor(theme::kSurface);
  back.setRaycastTarget(false);
  dialogs.timer = timer;
  dialogs.timerText = label(timer, "TimerText", {0, 0, 160, 70}, "", 44);
  dialogs.instructionText = label(hud, "ObjectiveText", {360, 880, 1200, 60}, "", 30);
}

// The game-over panel's reason line takes the reason; the icon beside it stays hidden, as no
// reason of the mission has one.
void failedDialog(game::GameManager& manager, game::Dialogs& dialogs) {
  dialogs.levelFail = manager.pnGameOver;
  SceneObject* box = manager.pnGameOver ? manager.pnGameOver->findChild("Box") : nullptr;
  SceneObject* reason = box != nullptr ? box->findChild("Reason") : nullptr;
  if (reason == nullptr)
    return;
  dialogs.reasonObject = *reason;
  dialogs.levelFailText = *reason->getComponent<platform::Text>();
  auto& logo = placedChild(*box, "ReasonIcon", {40, 255, 60, 60}).addComponent<platform::Image>();
  logo.setRaycastTarget(false);
  logo.object().setActive(false);
  dialogs.levelFailLogo = logo;
}

game::LevelInformation levelRecord(int mode, int level, SceneObject& layout,
                                   const SceneObject& start) {
  game::LevelInformation info;
  info.levelObject = layout;
  // The spawn marks the mode's first start point inside the mission's layout, so a mission not
  // played goes with its layout; the level manager places the player.
  SceneObject& spawn = layout.createChild("PlayerSpawn");
  spawn.setPosition(start.position());
  spawn.setRotation(start.rotation());
  info.primaryPlayer = {0, spawn};
  const MissionOrders orders = missionOrders(mode, level);
  info.levelObjectives.push_back({{}, orders.objective});
  info.levelTimeSettings.timeBased = orders.countdownSeconds > 0;
  info.levelTimeSettings.minutes = orders.countdownSeconds / 60;
  info.levelTimeSettings.seconds = orders.countdownSeconds % 60;
  return info;
}

}  // namespace

void buildLevelController(platform::Engine& engine, int mode, const LevelLinks& links) {
  SceneObject& holder = engine.createObject("GameController");
  holder.setTag(std::string(game::kGameControllerTag));
  auto& level = holder.addComponent<game::Nyx_GameController>();
  level.nextScene = game::Scenes::GamePlay;
  level.previousScene = game::Scenes::MainMenu;
  platform::Ref<platform::ControlGroup> controls;
  if (auto* group = links.hud.hud->getComponent<platform::ControlGroup>())
    controls = *group;
  for (int p = 0; p < kRosterPlayers; ++p)
    level.players.push_back({links.player, controls});

  // The buttons that stop the game stop its sound too, and those that go back to it start it
  // again: the mission manager's buttons switch the panels, the controller's the speed and sound.
  for (const auto& [button, operation] : {std::pair{links.hud.pauseButton, "PauseGame"},
                                          std::pair{links.hud.resumeButton, "ResumeGame"},
                                          std::pair{links.hud.briefingOpenButton, "PauseGame"},
                                          std::pair{links.hud.briefingCloseButton, "ResumeGame"}}) {
    if (platform::Button* b = button.get())
      alsoBind(*b, level, operation);
  }
  levelLabels(*links.hud.hud, level.dialogs);
  failedDialog(links.manager, level.dialogs);
  level.dialogs.levelComplete = links.manager.pnLevelComplete;
  level.dialogs.gameComplete = links.manager.pnLevelComplete;
  level.showReason = true;
  level.failReasons.push_back({"", "TIME IS UP"});
  level.levelFailTime = kFailDialogSeconds;
  level.levelWinTime = kWinDialogSeconds;
  level.sounds.backgroundLoops.push_back(links.music);

  level.playableLevels = kMissionsPerMode;
  const game::Levels& layouts = links.levels.levelsClass[static_cast<std::size_t>(mode - 1)];
  for (int l = 1; l <= kMissionsPerMode; ++l) {
    level.levelInformation.push_back(
        levelRecord(mode, l, *layouts.ModeLevels[static_cast<std::size_t>(l - 1)],
                    *layouts.SpawnPoint.front()));
  }
  // Opened without the menus, the scene plays the mission the run state names, as the mission
  // manager does.
  const game::Nyx_GameManager& run = game::Nyx_GameManager::Instance();
  level.levelDebugging.levelNumber = run.currentLevel;
  level.levelDebugging.playerNumber = run.currentPlayerIndex;
}

}  // namespace scenes
