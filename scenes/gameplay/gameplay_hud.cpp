#include "scenes/gameplay/gameplay_hud.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cinematics/auto_type2.hpp"
#include "cinematics/fader.hpp"
#include "cinematics/mission_ui.hpp"
#include "mission/game_manager.hpp"
#include "mission/level_gun_controller.hpp"
#include "mission/pain_fade.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/procedural_clips.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/tween_animation.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/ui/binding.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/control_button.hpp"
#include "platform/ui/control_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/minimap_display.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/widget.hpp"
#include "scenes/common/button_shine.hpp"
#include "scenes/common/dialog_layer.hpp"
#include "scenes/common/panel.hpp"
#include "scenes/common/run_services.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/common/theme.hpp"
#include "scenes/gameplay/ammo_display.hpp"
#include "scenes/gameplay/fade_curtain.hpp"
#include "scenes/gameplay/gameplay_tables.hpp"
#include "scenes/gameplay/health_display.hpp"
#include "scenes/gameplay/panel_timeout.hpp"

namespace scenes {

namespace {

using platform::SceneObject;

// Holds references to objects already in the scene, for a builder to fill in; it owns neither.
struct Dialog {
  SceneObject& panel;  // hidden; dims the whole screen
  SceneObject& box;    // the panel's box, its title along the top
};

Dialog dialog(SceneObject& root, std::string name, platform::Rect r, std::string title) {
  const DialogParts parts = dialogFrame(root, std::move(name), r, std::move(title));
  return {parts.root, parts.box};
}

// A thumb control: holds `control` while a finger or the mouse is down on it.
platform::ControlButton& thumbControl(SceneObject& hud, std::string name, platform::Rect r,
                                      std::string text, platform::InputButton control) {
  SceneObject& object = placedChild(hud, std::move(name), r);
  auto& b = object.addComponent<platform::ControlButton>();
  b.control = control;
  label(object, "Label", {0.0f, 0.0f, r.width, r.height}, std::move(text), theme::Type::Button);
  hudStyle(b);
  pressFeedback(b);
  return b;
}

// The counters along the top, the portrait at the top left, briefing and pause at the top right,
// the crosshair in the middle, the health at the bottom left (where the move stick's thumb goes,
// so nothing there takes a press) and the gun's controls at the bottom right, every one sized
// for a thumb (at least 110 canvas units) and none over another or under the mini-map (its disc
// spans 1580 to 1880 across and 570 to 870 up).
void buildPlayPanel(SceneObject& hud, game::GameManager& manager, game::LevelGunController& guns,
                    GameplayHud& out) {
  // Under everything else of the display: the view through a scoped gun.
  SceneObject& scope = filledChild(hud, "Scope");
  scope.addComponent<platform::Image>().setPicture("scope");
  decoration(scope);
  scope.setActive(false);
  out.scope = scope;

  // The front ends draw pictures by name where they have them, else their colour.
  SceneObject& portrait = placedChild(hud, "Portrait", {40, 900, 140, 140});
  manager.UiImage = portrait.addComponent<platform::Image>();
  manager.UiImage->setColor({0.25f, 0.32f, 0.25f, 0.9f});
  label(portrait, "PortraitLabel", {0, 0, 140, 40}, "AGENT", 24);
  decoration(portrait);
  manager.PlayerImages = {"player-0", "player-1", "player-2", "player-3",
                          "player-4", "player-5", "player-6"};

  label(hud, "KillsLabel", {220, 960, 220, 70}, "KILLS", 36);
  manager.KillText = label(hud, "KillText", {440, 960, 110, 70}, "0", 44);
  label(hud, "KillsOf", {550, 960, 60, 70}, "/", 44);
  manager.noOfEnemiesText = label(hud, "EnemiesText", {610, 960, 110, 70}, "0", 44);

  // Shown by the mission manager in the bomb mode only.
  SceneObject& bombs = placedChild(hud, "BombPanel", {760, 960, 520, 70});
  bombs.setActive(false);
  label(bombs, "BombsLabel", {0, 0, 260, 70}, "BOMBS DEFUSED", 32);
  manager.RemainingBombs = label(bombs, "RemainingBombs", {270, 0, 100, 70}, "0", 44);
  label(bombs, "BombsOf", {370, 0, 50, 70}, "/", 44);
  manager.TotatlNoOfBombs = label(bombs, "TotalBombs", {420, 0, 100, 70}, "0", 44);

  // The defusal's progress, under the crosshair, while the player stands at a bomb.
  // The defusal shows and hides the bar's track, so its label lives on the track too.
  SceneObject& barObject = placedChild(hud, "BombBar", {760, 380, 400, 90});
  out.bombBar = fillBar(barObject, "BombFill", {0, 0, 400, 40});
  // Empty until a defusal fills it: a full bar would defuse the first bomb at the first touch.
  out.bombBar->setFillAmount(0.0f);
  SceneObject& track = *out.bombBar->object().parent();
  label(track, "BombBarLabel", {0, 40, 400, 50}, "DEFUSING", 30);
  track.setActive(false);
  out.bombBarObject = out.bombBar->object();

  // A plus of two thin bars, see-through in the middle so the target stays visible.
  SceneObject& aim = placedChild(hud, "Crosshair", {930, 510, 60, 60});
  aim.setTag(std::string(game::kAimTag));
  for (const auto& [name, r] : {std::pair{"AimAcross", platform::Rect{0, 27, 24, 6}},
                                std::pair{"AimAcrossRight", platform::Rect{36, 27, 24, 6}},
                                std::pair{"AimUp", platform::Rect{27, 36, 6, 24}},
                                std::pair{"AimDown", platform::Rect{27, 0, 6, 24}}}) {
    auto& bar = placedChild(aim, name, r).addComponent<platform::Image>();
    bar.setColor({1.0f, 1.0f, 1.0f, 0.85f});
  }
  decoration(aim);
  out.crosshair = aim;

  // Over AIM and under the mini-map, clear of the gun in the hands.
  out.ammoText = label(hud, "AmmoText", {1640, 505, 240, 60}, "", 44);
  auto& ammo = hud.addComponent<AmmoDisplay>();
  ammo.text = out.ammoText;
  out.ammo = ammo;
  auto& health = hud.addComponent<HealthDisplay>();
  health.figure = label(hud, "HealthText", {40, 100, 420, 60}, "", 36);
  health.bar = fillBar(hud, "HealthBar", {40, 60, 420, 36});
  health.bar->setColor(theme::kGood);
  out.health = health;
  // Where the map is drawn: in the display, so it comes and goes with it.
  placedChild(hud, "Minimap", {1580, 570, 300, 300}).addComponent<platform::MinimapDisplay>();
  platform::Button& pause = withIcon(
      hudStyle(button(hud, "BtnPause", {1760, 930, 130, 130}, "PAUSE", manager, "btn_pause")),
      "pause");
  pause.object().findChild("Label")->getComponent<platform::Text>()->setFontSize(26);
  out.pauseButton = pause;

  // The thumb controls: fire the largest, nearest the corner; aim above it, jump and reload
  // beside them.
  thumbControl(hud, "BtnFire", {1660, 110, 220, 220}, "FIRE", platform::InputButton::Fire);
  thumbControl(hud, "BtnAim", {1660, 350, 220, 150}, "AIM", platform::InputButton::Aim);
  thumbControl(hud, "BtnJump", {1420, 110, 220, 130}, "JUMP", platform::InputButton::Jump);
  // Reloading from the reserve, and beside it the aim that fires by itself at an enemy in the
  // sights.
  hudStyle(
      button(hud, "BtnReload", {1420, 260, 220, 130}, "RELOAD", guns, "ReloadOrBulletsFunction"));
  hudStyle(button(hud, "BtnAutoFire", {1080, 110, 320, 120}, "AUTO FIRE", guns, "AutoFiring"));
  guns.Image = {"autofire-off", "autofire-on"};
  guns.AutoshootImage =
      placedChild(hud, "AutoFireIcon", {990, 130, 80, 80}).addComponent<platform::Image>();
  guns.AutoshootImage->setPicture(guns.Image[0]);
  guns.AutoshootImage->setColor(platform::kColorWhite);
  decoration(guns.AutoshootImage->object());
  auto& autoAim =
      placedChild(hud, "AutoAimToggle", {1080, 250, 110, 110}).addComponent<platform::Toggle>();
  autoAim.onValueChanged().bind(
      platform::Binding{platform::Ref<platform::Component>(guns), "AutoAimingFunction"});
  guns.AutoToggle = autoAim;
  label(autoAim.object(), "AutoAimLabel", {120, 0, 200, 110}, "AUTO AIM", 32);
}

void buildCompletePanel(SceneObject& root, game::GameManager& manager, GameplayHud& out) {
  const Dialog d = dialog(root, "PnLevelComplete", {460, 140, 1000, 800}, "MISSION COMPLETE");
  // The won mission is about its reward: the coin display stays up over it.
  d.panel.getComponent<scenes::Dialog>()->showsBalance = true;
  manager.pnLevelComplete = d.panel;
  SceneObject& box = d.box;
  auto& stats = manager.statsLevelCompleteClass;
  stats.headShotText = label(box, "HeadShotText", {100, 540, 800, 70}, "", 38);
  stats.totalKilled = label(box, "TotalKilled", {100, 460, 800, 70}, "", 38);
  stats.totalReward = label(box, "TotalReward", {100, 380, 800, 70}, "", 38);
  stats.tipText = label(box, "TipText", {100, 300, 800, 60}, "", 28);
  stats.TipsString = {"Head shots end a fight sooner.", "Reload behind cover."};
  manager.doubleRewardButton = withIcon(button(box, "BtnDoubleReward", {100, 170, 380, 100},
                                               "X2 REWARD", manager, "DoubleRewardFunction"),
                                        "video")
                                   .object();
  withIcon(button(box, "BtnStore", {520, 170, 380, 100}, "STORE", manager, "OpenStorePanel"),
           "store");
  withIcon(button(box, "BtnMainMenu", {40, 40, 280, 100}, "MENU", manager, "btn_MainMenu"), "home");
  out.replayButtons.emplace_back(withIcon(
      button(box, "BtnReplay", {360, 40, 280, 100}, "REPLAY", manager, "btn_Replay"), "replay"));
  platform::Button& next = withIcon(
      primary(button(box, "BtnNext", {680, 40, 280, 100}, "NEXT", manager, "btn_Next")), "next");
  addShine(next);
  manager.nextButton = next.object();
}

void buildGameOverPanel(SceneObject& root, game::GameManager& manager, GameplayHud& out) {
  const Dialog d = dialog(root, "PnGameOver", {560, 290, 800, 500}, "MISSION FAILED");
  manager.pnGameOver = d.panel;
  SceneObject& box = d.box;
  label(box, "Reason", {0, 250, 800, 70}, "YOU WERE KILLED IN ACTION", 34);
  withIcon(button(box, "BtnMainMenu", {80, 60, 300, 110}, "MENU", manager, "btn_MainMenu"), "home");
  out.replayButtons.emplace_back(withIcon(
      primary(button(box, "BtnReplay", {420, 60, 300, 110}, "RETRY", manager, "btn_Replay")),
      "replay"));
}

// Over the paused game: back to it, the mission again from its start, the settings (applied as
// they change) and the main menu.
void buildPausePanel(platform::Engine& engine, SceneObject& root, game::GameManager& manager,
                     GameplayHud& out) {
  const Dialog d = dialog(root, "PnPause", {660, 170, 600, 740}, "PAUSED");
  manager.pnPause = d.panel;
  SceneObject& box = d.box;
  out.resumeButton = withIcon(
      primary(button(box, "BtnResume", {100, 460, 400, 110}, "RESUME", manager, "btn_resume")),
      "play");
  out.replayButtons.emplace_back(withIcon(
      button(box, "BtnRestart", {100, 320, 400, 110}, "RESTART", manager, "btn_Replay"), "replay"));
  if (Panel* settings = ensureRunServices(engine).settingsPanel.get())
    withIcon(button(box, "BtnSettings", {100, 180, 400, 110}, "SETTINGS", *settings, "Open"),
             "settings");
  withIcon(button(box, "BtnMainMenu", {100, 40, 400, 110}, "MAIN MENU", manager, "btn_MainMenu"),
           "home");
}

// The mode's briefing, on call from the heads-up display; it starts closed, since the intro
// has just told the player what to do. Reading it pauses the game (the level controller binds
// its pause and resume to the two buttons).
void buildBriefing(SceneObject& root, SceneObject& hud, GameplayHud& out) {
  const Dialog d = dialog(root, "PnBriefing", {360, 290, 1200, 500}, "BRIEFING");
  SceneObject& box = d.box;
  auto& briefing = root.addComponent<game::MissionUI>();
  briefing.txtMission = label(box, "TxtMission", {60, 180, 1080, 180}, "", 36);
  briefing.panelMission = d.panel;
  for (int m = 0; m < kGameplayModes; ++m)
    briefing.missions.emplace_back(scenes::briefing(m));
  out.briefingPanel = d.panel;
  out.briefingCloseButton = withIcon(primary(button(box, "BtnCloseBriefing", {450, 40, 300, 110},
                                                    "CLOSE", briefing, "btnCloseBriefing")),
                                     "check");
  out.briefingOpenButton = withIcon(hudStyle(button(hud, "BtnBriefing", {1460, 940, 280, 110},
                                                    "BRIEFING", briefing, "btnOpenBriefing")),
                                    "info");
}

void buildHeadShotBanner(SceneObject& root, game::GameManager& manager) {
  SceneObject& banner = placedChild(root, "HeadShotImage", {660, 590, 600, 120});
  banner.setActive(false);
  banner.addComponent<platform::Image>().setPicture("headshot-banner");
  label(banner, "HeadShotLabel", {0, 0, 600, 120}, "HEAD SHOT!", 60);
  decoration(banner);
  auto& punch = banner.addComponent<platform::TweenAnimation>();
  punch.kind = platform::TweenKind::PunchScale;
  punch.to = platform::Vec3(0.25f);
  punch.duration = 0.4f;
  punch.autoPlay = false;
  manager.HeadShotImage = banner;
}

// The panel the intro types the briefing into and the tutorial its lines: hidden until then.
// It sits high in the middle, clear of every control, the health and the mini-map, and takes
// no presses.
SceneObject& buildMessagePanel(SceneObject& root) {
  SceneObject& panel = placedChild(root, "RuntimeInst", {280, 730, 1280, 130});
  panel.setActive(false);
  // Its own picture, not a child: the intro types into the panel's first child.
  auto& back = panel.addComponent<platform::Image>();
  back.setPicture("panel");
  back.setColor(theme::kSurface);
  back.setRaycastTarget(false);
  panel.addComponent<PanelTimeout>();
  SceneObject& line = placedChild(panel, "Line", {30, 10, 1220, 110});
  auto& text = line.addComponent<platform::Text>();
  text.setFontSize(32);
  auto& tick = line.addComponent<platform::SoundSource>();
  tick.setPlayOnAwake(false);
  auto& typewriter = line.addComponent<game::AutoType2>();
  typewriter.letterPause = 0.03f;
  typewriter.sound = root.engine().system<platform::Audio>().clip(platform::kTypingTickClip);
  decoration(panel);
  return panel;
}

}  // namespace

void decoration(SceneObject& object) {
  for (platform::Widget* w : object.getComponents<platform::Widget>())
    w->setRaycastTarget(false);
  for (SceneObject* child : object.children())
    decoration(*child);
}

GameplayHud buildGameplayHud(platform::Engine& engine, game::GameManager& manager,
                             game::LevelGunController& guns) {
  GameplayHud out;
  SceneObject& root = screenCanvas(engine, "CanvasGame", 10);

  SceneObject& hud = filledChild(root, "PnGamePlay");
  hud.addComponent<platform::ControlGroup>();
  // Under a dialog (the pause, the briefing, the settings, an ending) the display steps back.
  hud.addComponent<HudLayer>();
  manager.pnGamePlay = hud;
  out.hud = hud;
  buildPlayPanel(hud, manager, guns, out);

  // Apart from the heads-up display, which is see-through and untouchable during the intro.
  platform::Button& chute = primary(button(root, "BtnOpenParachute", {1500, 300, 380, 140},
                                           "OPEN PARACHUTE", manager, "ParachuteOpenBtnFunction"));
  chute.object().setActive(false);
  out.parachuteButton = chute.object();

  buildBriefing(root, hud, out);
  buildHeadShotBanner(root, manager);
  out.messagePanel = buildMessagePanel(root);
  buildCompletePanel(root, manager, out);
  buildGameOverPanel(root, manager, out);
  buildPausePanel(engine, root, manager, out);

  // The red flash when the player is hit: over the whole screen, but never in the way of a
  // press, or every button would be dead for a second after each hit, when they matter most; a
  // flash still up when a dialog opens (or when the level controller freezes the game under it)
  // must not take the dialog's presses either.
  SceneObject& pain = filledChild(root, "PainFlash");
  auto& flash = pain.addComponent<platform::Image>();
  flash.setColor({0.8f, 0.05f, 0.05f, 0.18f});
  decoration(pain);
  pain.setActive(false);
  out.painFlash = pain;

  // Over everything: the mission's black curtain, drawn only.
  SceneObject& curtainRoot = screenCanvas(engine, "FaderCanvas", 40);
  SceneObject& fader = filledChild(curtainRoot, "Fader");
  fader.setTag("Fade");
  fader.addComponent<platform::Animator>(
      std::vector<std::string>{game::kFadeInParameter, game::kFadeOutParameter});
  fader.addComponent<game::Fader>();
  auto& image = fader.addComponent<platform::Image>();
  image.setColor({0.0f, 0.0f, 0.0f, 0.0f});
  image.setShown(false);
  // A curtain in the middle of a fade must not take the presses meant for a dialog under it.
  image.setRaycastTarget(false);
  fader.addComponent<FadeCurtain>().curtain = image;
  manager.fader = fader;
  out.fader = fader;
  return out;
}

}  // namespace scenes
