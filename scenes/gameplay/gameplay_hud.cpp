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
#include "platform/ui/control_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "scenes/common/button_shine.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/gameplay/ammo_display.hpp"
#include "scenes/gameplay/fade_curtain.hpp"
#include "scenes/gameplay/gameplay_tables.hpp"
#include "scenes/gameplay/health_display.hpp"
#include "scenes/gameplay/panel_timeout.hpp"

namespace scenes {

namespace {

using platform::SceneObject;

SceneObject& hiddenPanel(SceneObject& root, std::string name) {
  SceneObject& panel = filledChild(root, std::move(name));
  panel.setActive(false);
  return panel;
}

struct Dialog {
  SceneObject& panel;  // hidden; dims the whole screen
  SceneObject& box;    // the panel's box, its title along the top
};

Dialog dialog(SceneObject& root, std::string name, platform::Rect r, std::string title) {
  SceneObject& panel = hiddenPanel(root, std::move(name));
  backdrop(panel, "Dim", kDim);
  SceneObject& box = placedChild(panel, "Box", r);
  backdrop(box, "Back", kPanel);
  label(box, "Title", {0, r.height - 140, r.width, 120}, std::move(title), 64);
  return {panel, box};
}

// The counters along the top, the portrait at the top left, pause at the top right, the
// crosshair in the middle and the gun's controls at the bottom right.
void buildPlayPanel(SceneObject& hud, game::GameManager& manager, game::LevelGunController& guns,
                    GameplayHud& out) {
  // The front ends draw pictures by name where they have them, else their colour.
  SceneObject& portrait = placedChild(hud, "Portrait", {40, 900, 140, 140});
  manager.UiImage = portrait.addComponent<platform::Image>();
  manager.UiImage->setColor({0.25f, 0.32f, 0.25f, 0.9f});
  label(portrait, "PortraitLabel", {0, 0, 140, 40}, "AGENT", 24);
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
    bar.setRaycastTarget(false);
  }

  out.ammoText = label(hud, "AmmoText", {1500, 60, 380, 80}, "", 44);
  auto& ammo = hud.addComponent<AmmoDisplay>();
  ammo.text = out.ammoText;
  out.ammo = ammo;
  auto& health = hud.addComponent<HealthDisplay>();
  health.figure = label(hud, "HealthText", {40, 100, 420, 60}, "", 36);
  health.bar = fillBar(hud, "HealthBar", {40, 60, 420, 36});
  out.health = health;
  button(hud, "BtnPause", {1760, 940, 120, 110}, "II", manager, "btn_pause");
  button(hud, "BtnAutoFire", {1500, 160, 380, 100}, "AUTO FIRE", guns, "AutoFiring");
  guns.Image = {"autofire-off", "autofire-on"};
  guns.AutoshootImage =
      placedChild(hud, "AutoFireIcon", {1400, 170, 80, 80}).addComponent<platform::Image>();
  guns.AutoshootImage->setPicture(guns.Image[0]);
  guns.AutoshootImage->setColor({0.2f, 0.2f, 0.2f, 0.8f});

  // Beside them: reloading from the reserve, and the aim that fires by itself at an enemy in the
  // sights.
  button(hud, "BtnReload", {1100, 60, 360, 100}, "RELOAD", guns, "ReloadOrBulletsFunction");
  auto& autoAim =
      placedChild(hud, "AutoAimToggle", {1100, 178, 64, 64}).addComponent<platform::Toggle>();
  autoAim.onValueChanged().bind(
      platform::Binding{platform::Ref<platform::Component>(guns), "AutoAimingFunction"});
  guns.AutoToggle = autoAim;
  label(autoAim.object(), "AutoAimLabel", {80, 0, 220, 64}, "AUTO AIM", 32);
}

void buildCompletePanel(SceneObject& root, game::GameManager& manager) {
  const Dialog d = dialog(root, "PnLevelComplete", {460, 140, 1000, 800}, "MISSION COMPLETE");
  manager.pnLevelComplete = d.panel;
  SceneObject& box = d.box;
  auto& stats = manager.statsLevelCompleteClass;
  stats.headShotText = label(box, "HeadShotText", {100, 540, 800, 70}, "", 38);
  stats.totalKilled = label(box, "TotalKilled", {100, 460, 800, 70}, "", 38);
  stats.totalReward = label(box, "TotalReward", {100, 380, 800, 70}, "", 38);
  stats.tipText = label(box, "TipText", {100, 300, 800, 60}, "", 28);
  stats.TipsString = {"Head shots end a fight sooner.", "Reload behind cover."};
  manager.doubleRewardButton = button(box, "BtnDoubleReward", {100, 170, 380, 100}, "X2 REWARD",
                                      manager, "DoubleRewardFunction")
                                   .object();
  button(box, "BtnStore", {520, 170, 380, 100}, "STORE", manager, "OpenStorePanel");
  button(box, "BtnMainMenu", {40, 40, 280, 100}, "MENU", manager, "btn_MainMenu");
  button(box, "BtnReplay", {360, 40, 280, 100}, "REPLAY", manager, "btn_Replay");
  platform::Button& next = button(box, "BtnNext", {680, 40, 280, 100}, "NEXT", manager, "btn_Next");
  addShine(next);
  manager.nextButton = next.object();
}

void buildGameOverPanel(SceneObject& root, game::GameManager& manager) {
  const Dialog d = dialog(root, "PnGameOver", {560, 290, 800, 500}, "MISSION FAILED");
  manager.pnGameOver = d.panel;
  SceneObject& box = d.box;
  label(box, "Reason", {0, 250, 800, 70}, "YOU WERE KILLED IN ACTION", 34);
  button(box, "BtnMainMenu", {80, 60, 300, 110}, "MENU", manager, "btn_MainMenu");
  button(box, "BtnReplay", {420, 60, 300, 110}, "RETRY", manager, "btn_Replay");
}

void buildPausePanel(SceneObject& root, game::GameManager& manager) {
  const Dialog d = dialog(root, "PnPause", {660, 290, 600, 500}, "PAUSED");
  manager.pnPause = d.panel;
  SceneObject& box = d.box;
  button(box, "BtnResume", {100, 200, 400, 110}, "RESUME", manager, "btn_resume");
  button(box, "BtnMainMenu", {100, 60, 400, 110}, "MENU", manager, "btn_MainMenu");
}

// The mode's briefing, on call from the heads-up display; it starts closed, since the intro
// has just told the player what to do.
void buildBriefing(SceneObject& root, SceneObject& hud) {
  const Dialog d = dialog(root, "PnBriefing", {360, 290, 1200, 500}, "BRIEFING");
  SceneObject& box = d.box;
  auto& briefing = root.addComponent<game::MissionUI>();
  briefing.txtMission = label(box, "TxtMission", {60, 180, 1080, 180}, "", 36);
  briefing.panelMission = d.panel;
  for (int m = 0; m < kGameplayModes; ++m)
    briefing.missions.emplace_back(scenes::briefing(m));
  button(box, "BtnCloseBriefing", {450, 40, 300, 100}, "CLOSE", briefing, "btnCloseBriefing");
  button(hud, "BtnBriefing", {1460, 940, 280, 110}, "BRIEFING", briefing, "btnOpenBriefing");
}

void buildHeadShotBanner(SceneObject& root, game::GameManager& manager) {
  SceneObject& banner = placedChild(root, "HeadShotImage", {660, 640, 600, 120});
  banner.setActive(false);
  banner.addComponent<platform::Image>().setPicture("headshot-banner");
  label(banner, "HeadShotLabel", {0, 0, 600, 120}, "HEAD SHOT!", 60);
  auto& punch = banner.addComponent<platform::TweenAnimation>();
  punch.kind = platform::TweenKind::PunchScale;
  punch.to = platform::Vec3(0.25f);
  punch.duration = 0.4f;
  punch.autoPlay = false;
  manager.HeadShotImage = banner;
}

// The briefing's panel: hidden until the intro types into its first child.
SceneObject& buildMessagePanel(SceneObject& root) {
  SceneObject& panel = placedChild(root, "RuntimeInst", {60, 120, 1800, 160});
  panel.setActive(false);
  // Its own picture, not a child: the intro types into the panel's first child.
  auto& back = panel.addComponent<platform::Image>();
  back.setColor(kPanel);
  back.setRaycastTarget(false);
  panel.addComponent<PanelTimeout>();
  SceneObject& line = placedChild(panel, "Line", {30, 20, 1740, 120});
  auto& text = line.addComponent<platform::Text>();
  text.setFontSize(32);
  auto& tick = line.addComponent<platform::SoundSource>();
  tick.setPlayOnAwake(false);
  auto& typewriter = line.addComponent<game::AutoType2>();
  typewriter.letterPause = 0.03f;
  typewriter.sound = root.engine().system<platform::Audio>().clip(platform::kTypingTickClip);
  return panel;
}

}  // namespace

GameplayHud buildGameplayHud(platform::Engine& engine, game::GameManager& manager,
                             game::LevelGunController& guns) {
  GameplayHud out;
  SceneObject& root = screenCanvas(engine, "CanvasGame", 10);

  SceneObject& hud = filledChild(root, "PnGamePlay");
  hud.addComponent<platform::ControlGroup>();
  manager.pnGamePlay = hud;
  out.hud = hud;
  buildPlayPanel(hud, manager, guns, out);

  // Apart from the heads-up display, which is see-through and untouchable during the intro.
  platform::Button& chute = button(root, "BtnOpenParachute", {1500, 300, 380, 140},
                                   "OPEN PARACHUTE", manager, "ParachuteOpenBtnFunction");
  chute.object().setActive(false);
  out.parachuteButton = chute.object();

  buildBriefing(root, hud);
  buildHeadShotBanner(root, manager);
  out.messagePanel = buildMessagePanel(root);
  buildCompletePanel(root, manager);
  buildGameOverPanel(root, manager);
  buildPausePanel(root, manager);

  // The red flash when the player is hit: over the whole screen, but never in the way of a
  // press, or every button would be dead for a second after each hit, when they matter most; a
  // flash still up when a dialog opens (or when the level controller freezes the game under it)
  // must not take the dialog's presses either.
  SceneObject& pain = filledChild(root, "PainFlash");
  auto& flash = pain.addComponent<platform::Image>();
  flash.setColor({0.8f, 0.05f, 0.05f, 0.18f});
  flash.setRaycastTarget(false);
  pain.setActive(false);
  out.painFlash = pain;

  // Over everything: the mission's black curtain.
  SceneObject& curtainRoot = screenCanvas(engine, "FaderCanvas", 40);
  SceneObject& fader = filledChild(curtainRoot, "Fader");
  fader.setTag("Fade");
  fader.addComponent<platform::Animator>(
      std::vector<std::string>{game::kFadeInParameter, game::kFadeOutParameter});
  fader.addComponent<game::Fader>();
  auto& image = fader.addComponent<platform::Image>();
  image.setColor({0.0f, 0.0f, 0.0f, 0.0f});
  image.setShown(false);
  fader.addComponent<FadeCurtain>().curtain = image;
  manager.fader = fader;
  out.fader = fader;
  return out;
}

}  // namespace scenes
