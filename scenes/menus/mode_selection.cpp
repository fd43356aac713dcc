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
#include "scenes/menus/mode_progress.hpp"
#include "scenes/menus/scene_link.hpp"
#include "scenes/menus/screens.hpp"

namespace scenes {

void buildModeSelection(platform::Engine& engine) {
  ensureRunServices(engine);
  platform::SceneObject& root = screenCanvas(engine, "ModeSelection");
  screenBackdrop(root);
  label(root, "Title", {460, 900, 1000, 120}, "CHOOSE A MODE", theme::Type::Title);

  auto& selection = root.addComponent<game::Nyx_LevelSelection>();
  selection.locked = false;
  selection.useNextButton = false;
  selection.playableLevels = game::kLastMode;
  selection.previousScene = game::Scenes::MainMenu;
  auto& progress = root.addComponent<ModeProgress>();

  // A card a mode: its name on a band of its colour, what it is, and how far the player has come.
  platform::SceneObject& levels = filledChild(root, "Levels");
  selection.levelsObject = levels;
  for (const MissionScreen& screen : missionScreens()) {
    const float x = 90.0f + 354.0f * static_cast<float>(screen.mode - 1);
    // The mode index goes to the gameplay scene's per-mode lists before the mode is chosen.
    auto& card = button(levels, std::to_string(screen.mode), {x, 300, 324, 520}, "", selection,
                        "functionForModeSelect", screen.mode - 1);
    card.setInteractable(true);
    platform::SceneObject& face = card.object();
    auto& band = placedChild(face, "Band", {12, 392, 300, 116}).addComponent<platform::Image>();
    band.setPicture("plate");
    band.setColor(theme::modeColour(screen.mode));
    band.setRaycastTarget(false);
    label(face, "Name", {12, 392, 300, 116}, std::string(screen.title), theme::Type::Heading);
    platform::Text& about = label(face, "About", {24, 130, 276, 240},
                                  std::string(screen.description), theme::Type::Body);
    about.setFontSize(30);
    platform::Text& won = label(face, "Progress", {12, 30, 300, 80}, "", theme::Type::Caption);
    won.setIcon("star");
    won.setColor(theme::kAccent);
    progress.texts[static_cast<std::size_t>(screen.mode - 1)] = won;
    auto& tag = label(root, "Price" + std::to_string(screen.mode), {x, 230, 324, 60}, "LOCKED",
                      theme::Type::Caption);
    tag.setIcon("lock");
    tag.object().setActive(false);
    selection.priceButtons.emplace_back(tag.object());
    selection.priceClass.push_back(game::PlayerPrice{0});
  }
  withIcon(button(root, "BtnBack", {60, 60, 300, 110}, "BACK", selection, "BackModesFunction"),
           "back");
  withIcon(button(root, "BtnFreeCoins", {1560, 60, 300, 110}, "FREE COINS", selection,
                  "RewardedVideoFunction"),
           "gift");
  // The cash screen: every mission at once, or 1000 coins for a video.
  auto& cash = root.addComponent<SceneLink>();
  withIcon(button(root, "BtnCash", {1140, 60, 380, 110}, "UNLOCK ALL", cash, "OpenScene",
                  std::string(game::kLevelSelectionScene)),
           "unlock");
}

}  // namespace scenes
