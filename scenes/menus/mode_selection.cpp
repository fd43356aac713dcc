// The mode screen: five mode buttons in a row and the way to the cash screen. Every mode is open
// from the first launch (modes are not sold), so the buttons are interactable and their price
// tags hidden.

#include <string>

#include "core/game_modes.hpp"
#include "core/scenes.hpp"
#include "menus/nyx_level_selection.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/run_services.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/menus/menu_tables.hpp"
#include "scenes/menus/scene_link.hpp"
#include "scenes/menus/screens.hpp"

namespace scenes {

void buildModeSelection(platform::Engine& engine) {
  ensureRunServices(engine);
  platform::SceneObject& root = screenCanvas(engine, "ModeSelection");
  backdrop(root, "Backdrop", {0.09f, 0.11f, 0.13f, 1.0f}, "modes-backdrop");
  label(root, "Title", {460, 880, 1000, 140}, "CHOOSE A MODE", 80);

  auto& selection = root.addComponent<game::Nyx_LevelSelection>();
  selection.locked = false;
  selection.useNextButton = false;
  selection.playableLevels = game::kLastMode;
  selection.previousScene = game::Scenes::MainMenu;

  platform::SceneObject& levels = filledChild(root, "Levels");
  selection.levelsObject = levels;
  for (const MissionScreen& screen : missionScreens()) {
    const float x = 110.0f + 350.0f * static_cast<float>(screen.mode - 1);
    // The mode index goes to the gameplay scene's per-mode lists before the mode is chosen.
    auto& b =
        button(levels, std::to_string(screen.mode), {x, 380, 320, 360}, std::string(screen.title),
               selection, "functionForModeSelect", screen.mode - 1);
    b.setInteractable(true);
    auto& tag = label(root, "Price" + std::to_string(screen.mode), {x, 300, 320, 60}, "LOCKED", 32);
    tag.object().setActive(false);
    selection.priceButtons.emplace_back(tag.object());
    selection.priceClass.push_back(game::PlayerPrice{0});
  }
  button(root, "BtnBack", {60, 60, 300, 110}, "BACK", selection, "BackModesFunction");
  button(root, "BtnFreeCoins", {1560, 60, 300, 110}, "FREE COINS", selection,
         "RewardedVideoFunction");
  // The cash screen: every mission at once, or 1000 coins for a video.
  auto& cash = root.addComponent<SceneLink>();
  button(root, "BtnCash", {1160, 60, 360, 110}, "UNLOCK ALL", cash, "OpenScene",
         std::string(game::kLevelSelectionScene));
}

}  // namespace scenes
