// The main menu: play, modes, guns and characters down the left, the coin and store buttons and
// the links on the right, the exit dialog and the settings panel over it.

#include <string>

#include "core/scenes.hpp"
#include "menus/nyx_main_menu.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/particle_effect.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/button_shine.hpp"
#include "scenes/common/panel.hpp"
#include "scenes/common/run_services.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/menus/menu_tables.hpp"
#include "scenes/menus/scene_link.hpp"
#include "scenes/menus/screens.hpp"

namespace scenes {

namespace {

void buildExitDialog(platform::SceneObject& root, game::Nyx_MainMenu& menu) {
  platform::SceneObject& dialog = filledChild(root, "ExitDialog");
  dialog.setActive(false);
  backdrop(dialog, "Dim", kDim);
  platform::SceneObject& box = placedChild(dialog, "Box", {560, 340, 800, 400});
  backdrop(box, "Back", kPanel);
  label(box, "Question", {0, 230, 800, 120}, "LEAVE THE GAME?", 52);
  auto& panel = dialog.addComponent<Panel>();
  button(box, "BtnExitYes", {100, 50, 260, 110}, "YES", menu, "Exit");
  button(box, "BtnExitNo", {440, 50, 260, 110}, "NO", panel, "Close");
  menu.exitDialogBox = dialog;
}

}  // namespace

void buildMainMenu(platform::Engine& engine) {
  RunServices& services = ensureRunServices(engine);
  platform::SceneObject& root = screenCanvas(engine, "MainMenu");
  backdrop(root, "Backdrop", {0.08f, 0.12f, 0.09f, 1.0f}, "menu-backdrop");
  label(root, "Title", {120, 860, 900, 160}, "PARADROP", 110);

  auto& menu = root.addComponent<game::Nyx_MainMenu>();
  menu.nextScene = game::Scenes::ModeSelection;
  menu.privacyPolicyAddress = std::string(kPrivacyPolicyAddress);
  auto& particle = root.createChild("PlayEffect").addComponent<platform::ParticleEffect>();
  particle.setPlayOnAwake(false);
  particle.setDuration(1.0);
  menu.particle = particle;
  auto& link = root.addComponent<SceneLink>();

  // The way into a mission, largest first.
  addShine(button(root, "BtnPlay", {120, 640, 560, 150}, "PLAY", menu, "Play"));
  button(root, "BtnModes", {120, 480, 560, 120}, "MODES", menu, "btn_mode");
  button(root, "BtnGuns", {120, 340, 560, 120}, "GUNS", menu, "btn_weapon");
  button(root, "BtnCharacters", {120, 200, 560, 120}, "CHARACTERS", link, "OpenScene",
         std::string(kCharacterShopScene));
  button(root, "BtnQuit", {120, 60, 260, 100}, "QUIT", menu, "QuitBtnFunction");

  button(root, "BtnStore", {1500, 800, 380, 120}, "STORE", menu, "StoreButtonFunction");
  button(root, "BtnFreeCoins", {1500, 660, 380, 120}, "FREE COINS", menu, "rewardedBtnFunction");
  if (services.settingsPanel)
    button(root, "BtnSettings", {1500, 520, 380, 120}, "SETTINGS", *services.settingsPanel, "Open");
  button(root, "BtnRateUs", {1500, 340, 380, 100}, "RATE US", menu, "RateUs");
  button(root, "BtnMoreGames", {1500, 220, 380, 100}, "MORE GAMES", menu, "MoreGames");
  button(root, "BtnPrivacy", {1500, 100, 380, 100}, "PRIVACY", menu, "Privacy");

  buildExitDialog(root, menu);

  auto& music = engine.createObject("MenuMusic").addComponent<platform::SoundSource>();
  music.setClip("music loop");
  music.setLoop(true);
  music.setVolume(0.6f);
}

}  // namespace scenes
