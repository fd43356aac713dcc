// The main menu: play, modes, guns and characters down the left, the coin and store buttons and
// the links on the right, the exit dialog and the settings panel over it.

#include <string>

#include "core/scenes.hpp"
#include "menus/nyx_main_menu.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/particle_effect.hpp"
#include "platform/ui/button.hpp"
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
  // The menu's own pop-in (from nothing, over half a second) opens it, so it needs no other.
  const DialogParts dialog =
      dialogFrame(root, "ExitDialog", {560, 340, 800, 400}, "LEAVE THE GAME?", false, false);
  auto& panel = dialog.root.addComponent<Panel>();
  withIcon(button(dialog.box, "BtnExitYes", {100, 50, 260, 110}, "YES", menu, "Exit"), "exit");
  primary(button(dialog.box, "BtnExitNo", {440, 50, 260, 110}, "NO", panel, "Close"));
  menu.exitDialogBox = dialog.root;
}

}  // namespace

void buildMainMenu(platform::Engine& engine) {
  RunServices& services = ensureRunServices(engine);
  platform::SceneObject& root = screenCanvas(engine, "MainMenu");
  screenBackdrop(root);
  label(root, "Title", {120, 840, 900, 170}, "PARADROP", theme::Type::Hero)
      .setAlign(platform::TextAlign::Left);
  label(root, "Subtitle", {124, 780, 900, 50}, "COMMANDO SHOOTER", theme::Type::Caption)
      .setAlign(platform::TextAlign::Left);
  // In the middle, clear of both columns: a jumper under the canopy.
  auto& emblem = placedChild(root, "Emblem", {780, 250, 600, 500}).addComponent<platform::Image>();
  emblem.setPicture("parachutist");
  emblem.setRaycastTarget(false);

  auto& menu = root.addComponent<game::Nyx_MainMenu>();
  menu.nextScene = game::Scenes::ModeSelection;
  menu.privacyPolicyAddress = std::string(kPrivacyPolicyAddress);
  auto& particle = root.createChild("PlayEffect").addComponent<platform::ParticleEffect>();
  particle.setPlayOnAwake(false);
  particle.setDuration(1.0);
  menu.particle = particle;
  auto& link = root.addComponent<SceneLink>();

  // The way into a mission, largest first.
  addShine(withIcon(primary(button(root, "BtnPlay", {120, 560, 560, 150}, "PLAY", menu, "Play")),
                    "play"));
  withIcon(button(root, "BtnModes", {120, 420, 560, 110}, "MODES", menu, "btn_mode"), "flag");
  withIcon(button(root, "BtnGuns", {120, 290, 560, 110}, "GUNS", menu, "btn_weapon"), "gun");
  withIcon(button(root, "BtnCharacters", {120, 160, 560, 110}, "CHARACTERS", link, "OpenScene",
                  std::string(kCharacterShopScene)),
           "look");
  withIcon(button(root, "BtnQuit", {120, 40, 260, 90}, "QUIT", menu, "QuitBtnFunction"), "exit");

  withIcon(button(root, "BtnStore", {1500, 820, 380, 110}, "STORE", menu, "StoreButtonFunction"),
           "store");
  withIcon(button(root, "BtnFreeCoins", {1500, 690, 380, 110}, "FREE COINS", menu,
                  "rewardedBtnFunction"),
           "gift");
  if (services.settingsPanel)
    withIcon(button(root, "BtnSettings", {1500, 560, 380, 110}, "SETTINGS", *services.settingsPanel,
                    "Open"),
             "settings");
  withIcon(button(root, "BtnRateUs", {1500, 370, 380, 90}, "RATE US", menu, "RateUs"), "star");
  withIcon(button(root, "BtnMoreGames", {1500, 260, 380, 90}, "MORE GAMES", menu, "MoreGames"),
           "play");
  withIcon(button(root, "BtnPrivacy", {1500, 150, 380, 90}, "PRIVACY", menu, "Privacy"), "info");

  buildExitDialog(root, menu);

  auto& music = engine.createObject("MenuMusic").addComponent<platform::SoundSource>();
  music.setClip("music loop");
  music.setLoop(true);
  music.setVolume(0.6f);
}

}  // namespace scenes
