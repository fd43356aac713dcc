#include "scenes/common/run_services.hpp"

#include <string>
#include <vector>

#include "ads/ad_mediation_manager.hpp"
#include "menus/coin_object_destroy_script.hpp"
#include "menus/coins_move_script.hpp"
#include "menus/dont_destroy.hpp"
#include "menus/inapp_or_rewarded_script.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/template.hpp"
#include "platform/engine/tween_animation.hpp"
#include "platform/ui/binding.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/control_group.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "scenes/common/ad_settings.hpp"
#include "scenes/common/panel.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/common/transform_on_canvas.hpp"
#include "settings/nyx_settings.hpp"

namespace scenes {

namespace {

using platform::Binding;
using platform::Rect;
using platform::Ref;
using platform::SceneObject;
using platform::Vec3;

// Above every screen: the settings panel, then the coin service's panels, then the coin overlay.
constexpr int kSettingsSortOrder = 40;
constexpr int kCoinServiceSortOrder = 50;
constexpr int kCoinOverlaySortOrder = 60;

void buildAdManager(platform::Engine& engine) {
  const AdSettings& s = adSettings();
  auto& ads = engine.createObject("AdManager").addComponent<game::AdMediationManager>();
  ads.sdkKey = std::string(s.sdkKey);
  ads.moreFun = std::string(s.moreFun);
  ads.bannerID = std::string(s.bannerID);
  ads.interstitialID = std::string(s.interstitialID);
  ads.rewardedID = std::string(s.rewardedID);
  ads.splashAppID = std::string(s.splashAppID);
  ads.storeHost = std::string(s.storeHost);
}

// Coins fly from the middle of the screen to the coin display and the overlay removes itself.
platform::Template coinOverlay() {
  return platform::Template{
      "CoinOverlay", [](SceneObject& root) {
        root.addComponent<platform::Canvas>().setSortOrder(kCoinOverlaySortOrder);
        root.addComponent<game::CoinObjectDestroyScript>();
        // The target is the coin display's icon (its centre at 1580, 1015 on the canvas), one
        // transform unit being 100 canvas units from the first coin's centre (920, 540).
        SceneObject& target = root.createChild("CoinTarget");
        target.setLocalPosition(Vec3(6.6f, 4.75f, 0.0f));
        for (int i = 0; i < 5; ++i) {
          SceneObject& coin =
              placedChild(root, "Coin" + std::to_string(i),
                          Rect{880.0f + 40.0f * static_cast<float>(i), 500.0f, 80, 80});
          coin.setLocalPosition(Vec3(0.4f * static_cast<float>(i), 0, 0));
          auto& image = coin.addComponent<platform::Image>();
          image.setPicture("coin");
          image.setRaycastTarget(false);
          coin.addComponent<TransformOnCanvas>();
          auto& move = coin.addComponent<game::CoinsMoveScript>();
          move.target = target;
          move.speed = 8.0f;
          move.DelayTime = 0.1f * static_cast<float>(i);
        }
      }};
}

void buildCoinService(platform::Engine& engine, RunServices& out) {
  SceneObject& root = screenCanvas(engine, "CoinService", kCoinServiceSortOrder);
  auto& service = root.addComponent<game::InappOrRewardedScript>();
  out.coins = service;

  SceneObject& display = placedChild(root, "CoinDisplay", Rect{1540, 975, 340, 80});
  display.setActive(false);
  auto& plate = display.addComponent<platform::Image>();
  plate.setColor(kPanel);
  auto& icon =
      placedChild(display, "CoinIcon", Rect{10, 10, 60, 60}).addComponent<platform::Image>();
  icon.setPicture("coin");
  icon.setRaycastTarget(false);
  service.CoinsText = label(display, "CoinsText", Rect{90, 0, 240, 80}, "0", 44);

  // The store: there is no payment here, so it offers the free coins of a rewarded video.
  SceneObject& store = filledChild(root, "StorePanel");
  store.setActive(false);
  backdrop(store, "Dim", kDim);
  SceneObject& storeBox = placedChild(store, "Box", Rect{560, 240, 800, 600});
  backdrop(storeBox, "Back", kPanel);
  label(storeBox, "Title", Rect{0, 500, 800, 80}, "STORE", 56);
  auto& storePanel = store.addComponent<Panel>();
  out.storePanel = storePanel;
  button(storeBox, "BtnWatchVideo", Rect{150, 300, 500, 110}, "WATCH A VIDEO: +20", service,
         "RewardedbtnFunction");
  button(storeBox, "BtnCloseStore", Rect{250, 60, 300, 100}, "CLOSE", storePanel, "Close");
  service.MainInappPanel = store;
  auto& storeAnimation = store.addComponent<platform::TweenAnimation>();
  storeAnimation.kind = platform::TweenKind::LocalScale;
  storeAnimation.from = Vec3(0.6f);
  storeAnimation.to = Vec3(1.0f);
  storeAnimation.duration = 0.3f;
  storeAnimation.autoPlay = false;
  service.storePanelAnimation = storeAnimation;

  // The message panel covers the screen until OK: a purchase, a refusal or a reward is never
  // missed.
  SceneObject& message = filledChild(root, "MessagePanel");
  message.setActive(false);
  backdrop(message, "Dim", kDim);
  SceneObject& box = placedChild(message, "Box", Rect{510, 340, 900, 400});
  backdrop(box, "Back", kPanel);
  service.RewardParentObj = message;
  service.RewardGivenText = label(box, "MessageText", Rect{40, 180, 820, 160}, "", 48);
  auto& messagePanel = message.addComponent<Panel>();
  out.messagePanel = messagePanel;
  auto& ok = button(box, "BtnOk", Rect{300, 40, 300, 110}, "OK", service, "OkButtonFunction");
  alsoBind(ok, messagePanel, "Close");
  auto& pop = root.createChild("MessagePop").addComponent<platform::TweenAnimation>();
  pop.kind = platform::TweenKind::PunchScale;
  pop.to = Vec3(0.1f);
  pop.duration = 0.3f;
  pop.autoPlay = false;
  service.messageAnimation = pop;

  service.CavasCoins = coinOverlay();
}

// One row of the settings panel: its caption and the place of its control.
struct Row {
  float y;
  float x;
};

Rect controlRect(Row r) {
  return Rect{r.x + 330.0f, r.y, 360.0f, 64.0f};
}

void caption(SceneObject& parent, const std::string& name, Row r, std::string text) {
  label(parent, name + "Caption", Rect{r.x, r.y, 320.0f, 64.0f}, std::move(text), 32);
}

platform::Dropdown& dropdown(SceneObject& parent, const std::string& name, Row r, std::string text,
                             std::vector<std::string> options, game::Nyx_Settings& panel,
                             std::string operation) {
  caption(parent, name, r, std::move(text));
  auto& d = placedChild(parent, name, controlRect(r)).addComponent<platform::Dropdown>();
  d.setOptions(std::move(options));
  d.onValueChanged().bind(
      Binding::passingValue(Ref<platform::Component>(panel), std::move(operation)));
  return d;
}

platform::Toggle& toggle(SceneObject& parent, const std::string& name, Row r, std::string text,
                         game::Nyx_Settings& panel, std::string operation) {
  caption(parent, name, r, std::move(text));
  Rect box = controlRect(r);
  box.width = 64.0f;
  auto& t = placedChild(parent, name, box).addComponent<platform::Toggle>();
  t.onValueChanged().bind(Binding{Ref<platform::Component>(panel), std::move(operation)});
  return t;
}

platform::Slider& slider(SceneObject& parent, const std::string& name, Row r, std::string text,
                         float min, float max, Binding binding) {
  caption(parent, name, r, std::move(text));
  auto& s = placedChild(parent, name, controlRect(r)).addComponent<platform::Slider>();
  s.setRange(min, max);
  s.setValueWithoutNotify(max);
  s.onValueChanged().bind(std::move(binding));
  return s;
}

void buildSettingsPanel(platform::Engine& engine, RunServices& out) {
  SceneObject& root = screenCanvas(engine, "SettingsPanel", kSettingsSortOrder);
  root.addComponent<game::DontDestroy>();
  auto& group = root.addComponent<platform::ControlGroup>();
  group.setAlpha(0.0f);
  group.setTouchable(false);
  group.setOperable(false);
  auto& panelSwitch = root.addComponent<Panel>();
  out.settingsPanel = panelSwitch;
  backdrop(root, "Dim", kDim);
  SceneObject& box = placedChild(root, "Box", Rect{160, 60, 1600, 960});
  backdrop(box, "Back", kPanel);
  label(box, "Title", Rect{0, 860, 1600, 90}, "SETTINGS", 60);

  auto& panel = root.addComponent<game::Nyx_Settings>();
  out.settings = panel;
  const Ref<platform::Component> target(panel);
  const float left = 60.0f;
  const float right = 840.0f;
  // Ten rows of 64 with 8 between them, above the panel's two buttons.
  auto row = [](int i, float x) { return Row{790.0f - 72.0f * static_cast<float>(i), x}; };
  // Graphics and sound on the left, the terrain and the player's own settings on the right.
  panel.qualityLevel = dropdown(box, "Quality", row(0, left), "Quality", {"High", "Medium", "Low"},
                                panel, "QualityLevelSetting");
  panel.shadowEnable = toggle(box, "Shadows", row(1, left), "Shadows", panel, "ShadowSetting");
  panel.shadowResolution =
      dropdown(box, "ShadowResolution", row(2, left), "Shadow detail",
               {"Low", "Medium", "High", "Very high"}, panel, "ShadowResolutionSetting");
  panel.vSync = dropdown(box, "VSync", row(3, left), "Vertical sync",
                         {"Off", "Every frame", "Every second frame"}, panel, "VSyncSetting");
  panel.soundSettings.audioEnable =
      toggle(box, "Sound", row(4, left), "Sound", panel, "SoundSetting");
  panel.soundSettings.audioVolume = slider(box, "SoundVolume", row(5, left), "Sound volume", 0.0f,
                                           1.0f, Binding{target, "UpdateSoundVolume"});
  panel.musicSettings.audioEnable =
      toggle(box, "Music", row(6, left), "Music", panel, "MusicSetting");
  panel.musicSettings.audioVolume = slider(box, "MusicVolume", row(7, left), "Music volume", 0.0f,
                                           1.0f, Binding{target, "UpdateMusicVolume"});
  panel.invertLook =
      toggle(box, "InvertLook", row(9, left), "Invert look", panel, "InvertLookSetting");
  panel.castShadowEnable =
      toggle(box, "TerrainShadows", row(0, right), "Terrain shadows", panel, "CastShadowSetting");
  panel.treeEnable = toggle(box, "Trees", row(1, right), "Trees", panel, "TreeSetting");
  panel.windEnable = toggle(box, "Wind", row(2, right), "Wind", panel, "WindSetting");
  panel.detailResolution = dropdown(box, "Detail", row(3, right), "Terrain detail", {"512", "1024"},
                                    panel, "DetailResolutionSetting");
  panel.textureResolution = dropdown(box, "Texture", row(4, right), "Terrain texture",
                                     {"512", "1024"}, panel, "TextureResolutionSetting");
  panel.materialType = dropdown(box, "Material", row(5, right), "Terrain material",
                                {"Standard", "Diffuse", "Specular"}, panel, "MaterialTypeSetting");
  panel.aimSensitivity = slider(box, "AimSensitivity", row(6, right), "Aim sensitivity", 0.1f, 3.0f,
                                Binding::passingValue(target, "AimSensitivitySetting"));
  auto& fov = slider(box, "FieldOfView", row(7, right), "Field of view", 60.0f, 90.0f,
                     Binding::passingValue(target, "FieldOfViewSetting"));
  fov.setWholeNumbers(true);
  panel.fieldOfView = fov;
  panel.renderScale = slider(box, "RenderScale", row(8, left), "Render scale", 0.5f, 1.0f,
                             Binding::passingValue(target, "RenderScaleSetting"));
  panel.frameRateCap = dropdown(box, "FrameRate", row(8, right), "Frame rate",
                                {"30", "60", "Unlimited"}, panel, "FrameRateCapSetting");
  button(box, "BtnRestoreDefaults", Rect{360, 16, 400, 100}, "DEFAULTS", panel,
         "RestoreDefaultSettings");
  // Closing writes the choices to the save file, then closes the panel.
  auto& close = button(box, "BtnCloseSettings", Rect{840, 16, 400, 100}, "CLOSE", panel, "Close");
  alsoBind(close, panelSwitch, "Close");
  out.settingsCloseButton = close;
}

}  // namespace

RunServices& ensureRunServices(platform::Engine& engine) {
  RunServices& services = engine.context().get<RunServices>();
  if (game::AdMediationManager::Instance() == nullptr)
    buildAdManager(engine);
  if (!services.coins)
    buildCoinService(engine, services);
  if (!services.settings)
    buildSettingsPanel(engine, services);
  return services;
}

}  // namespace scenes
