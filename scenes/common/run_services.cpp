/*
 * Builds the objects the screens share: the ad manager, the coin service with its balance, store
 * and message panels, and the settings panel. ensureRunServices() makes whichever of them is
 * absent, and the coin and settings builders put references to what they made into the RunServices
 * record that it returns. Controls are tied to components by an operation's name in a string, so
 * an operation renamed in its component must be renamed here too. A component is added before the
 * buttons that bind to it.
 */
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
#include "scenes/common/dialog_layer.hpp"
#include "scenes/common/panel.hpp"
#include "scenes/common/pop_in.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/common/theme.hpp"
#include "scenes/common/transform_on_canvas.hpp"
#include "scenes/common/value_readout.hpp"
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
// The coins end their flight on the display, which is in the coin service's canvas, so the overlay
// has to sort above that canvas or they would pass behind the plate.
constexpr int kCoinOverlaySortOrder = 60;

// The component exists before its ids are filled in, so nothing that runs while it is being added
// can see them. Each value is copied into a string of the manager's own.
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
  // The builder captures nothing, so the template can outlive this function.
  return platform::Template{
      "CoinOverlay", [](SceneObject& root) {
        root.addComponent<platform::Canvas>().setSortOrder(kCoinOverlaySortOrder);
        root.addComponent<Overlay>();
        root.addComponent<game::CoinObjectDestroyScript>();
        // The target is the coin display's icon (its centre at 1580, 1015 on the canvas), one
        // transform unit being 100 canvas units from the first coin's centre (920, 540).
        SceneObject& target = root.createChild("CoinTarget");
        // (1580 - 920) / 100 = 6.6 across and (1015 - 540) / 100 = 4.75 up. Moving the display or
        // its icon means working these out again.
        target.setLocalPosition(Vec3(6.6f, 4.75f, 0.0f));
        for (int i = 0; i < 5; ++i) {
          SceneObject& coin =
              placedChild(root, "Coin" + std::to_string(i),
                          Rect{880.0f + 40.0f * static_cast<float>(i), 500.0f, 80, 80});
          // The same step as in the rect above, in transform units: 40 canvas units are 0.4. The
          // two have to be changed together.
          coin.setLocalPosition(Vec3(0.4f * static_cast<float>(i), 0, 0));
          auto& image = coin.addComponent<platform::Image>();
          image.setPicture("coin");
          image.setRaycastTarget(false);
          coin.addComponent<TransformOnCanvas>();
          auto& move = coin.addComponent<game::CoinsMoveScript>();
          move.target = target;
          move.speed = 8.0f;
          // Delays of 0, 0.1, 0.2, 0.3 and 0.4, so the coins set off one after another and not as
          // one clump.
          move.DelayTime = 0.1f * static_cast<float>(i);
        }
      }};
}

void buildCoinService(platform::Engine& engine, RunServices& out) {
  SceneObject& root = screenCanvas(engine, "CoinService", kCoinServiceSortOrder);
  auto& service = root.addComponent<game::InappOrRewardedScript>();
  out.coins = service;

  // The balance, top right: it steps back under every dialog but the won mission's, whose reward
  // it shows.
  SceneObject& display = placedChild(root, "CoinDisplay", Rect{1540, 975, 340, 80});
  // The active flag and the layer work apart: this flag says whether the balance is wanted at all,
  // while HudLayer hides it under a dialog through a control group. Something has to switch the
  // object on before the layer matters.
  display.setActive(false);
  auto& plate = display.addComponent<platform::Image>();
  plate.setPicture("plate");
  plate.setColor(theme::kSurface);
  display.addComponent<HudLayer>().balance = true;
  auto& icon =
      placedChild(display, "CoinIcon", Rect{10, 10, 60, 60}).addComponent<platform::Image>();
  icon.setPicture("coin");
  icon.setRaycastTarget(false);
  service.CoinsText = label(display, "CoinsText", Rect{90, 0, 230, 80}, "0", theme::Type::Heading);
  // Left-aligned beside the icon, so the first digit stays in place as the balance grows.
  service.CoinsText->setAlign(platform::TextAlign::Left);

  // The store: there is no payment here, so it offers the free coins of a rewarded video.
  const DialogParts store =
      dialogFrame(root, "StorePanel", Rect{560, 240, 800, 600}, "STORE", false, false);
  // Added before the buttons, since CLOSE binds to this component.
  auto& storePanel = store.root.addComponent<Panel>();
  out.storePanel = storePanel;
  label(store.box, "Offer", Rect{60, 360, 680, 100}, "Watch a short video and 20 coins are yours.",
        theme::Type::Body);
  // The 20 in the offer and on this button is plain text, tied to no value here, so a changed
  // reward has to be changed in both.
  withIcon(primary(button(store.box, "BtnWatchVideo", Rect{150, 200, 500, 120},
                          "WATCH A VIDEO: +20 COINS", service, "RewardedbtnFunction")),
           "video");
  withIcon(
      button(store.box, "BtnCloseStore", Rect{250, 50, 300, 110}, "CLOSE", storePanel, "Close"),
      "close");
  service.MainInappPanel = store.root;
  // The store's own pop-in: its box grows to its size each time the store opens.
  auto& storeAnimation = store.root.addComponent<platform::TweenAnimation>();
  // Grows the box with the OutBack ease that PopIn uses too. With autoPlay off it waits to be
  // played, and the service is handed it for that below.
  storeAnimation.kind = platform::TweenKind::LocalScale;
  storeAnimation.target = store.box;
  storeAnimation.from = Vec3(theme::uiTheme().popInFrom);
  storeAnimation.to = Vec3(1.0f);
  storeAnimation.duration = theme::uiTheme().popInSeconds;
  storeAnimation.ease = platform::Ease::OutBack;
  storeAnimation.autoPlay = false;
  service.storePanelAnimation = storeAnimation;

  // The message panel covers the screen until OK: a purchase, a refusal or a reward is never
  // missed.
  const DialogParts message = dialogFrame(root, "MessagePanel", Rect{510, 340, 900, 400}, "");
  // The service gets the panel's object, while `out` gets its Panel component: two handles on one
  // dialog.
  service.RewardParentObj = message.root;
  service.RewardGivenText =
      label(message.box, "MessageText", Rect{40, 180, 820, 160}, "", theme::Type::Heading);
  auto& messagePanel = message.root.addComponent<Panel>();
  out.messagePanel = messagePanel;
  auto& ok = primary(
      button(message.box, "BtnOk", Rect{300, 40, 300, 110}, "OK", service, "OkButtonFunction"));
  // OK carries two bindings: the service's operation, given to button() above, and the panel's
  // Close.
  alsoBind(ok, messagePanel, "Close");
  // Each message's words punch out as it comes.
  auto& pop = root.createChild("MessagePop").addComponent<platform::TweenAnimation>();
  pop.kind = platform::TweenKind::PunchScale;
  // The tween sits on a child of the service's root and not on the text it moves, so hiding the
  // message panel does not take the tween's own object with it.
  pop.target = service.RewardGivenText->object();
  pop.to = Vec3(0.1f);
  pop.duration = 0.3f;
  pop.autoPlay = false;
  service.messageAnimation = pop;

  // A template and not a live overlay, because an overlay removes itself after its flight and the
  // next reward needs a new one.
  service.CavasCoins = coinOverlay();
}

// One row of the settings panel: the caption on the left of its column, the control beside it,
// and for a slider its value at the end.
struct Row {
  // The row's lower left corner in the settings box, y first: Row{790, 70} is the top row of the
  // left column.
  float y;
  float x;
};

constexpr float kRowHeight = 60.0f;
// A slider's row takes 330 + 20 + 300 + 110 = 760 with its value, the width of a column's heading.
// The left column, from 70, so ends at 830, clear of the right one at 890.
constexpr float kCaptionWidth = 330.0f;
constexpr float kControlWidth = 300.0f;

Rect controlRect(Row r) {
  return Rect{r.x + kCaptionWidth + 20.0f, r.y, kControlWidth, kRowHeight};
}

// The suffix keeps the caption's object apart by name from the control, which has the bare name
// under the same parent.
void caption(SceneObject& parent, const std::string& name, Row r, std::string text) {
  platform::Text& t = label(parent, name + "Caption", Rect{r.x, r.y, kCaptionWidth, kRowHeight},
                            std::move(text), theme::Type::Body);
  t.setAlign(platform::TextAlign::Left);
  t.setFontSize(30);
}

platform::Dropdown& dropdown(SceneObject& parent, const std::string& name, Row r, std::string text,
                             std::vector<std::string> options, game::Nyx_Settings& panel,
                             std::string operation, bool listAbove) {
  caption(parent, name, r, std::move(text));
  auto& d = placedChild(parent, name, controlRect(r)).addComponent<platform::Dropdown>();
  d.setOptions(std::move(options));
  d.setListAbove(listAbove);
  // The chosen value goes along with the call, so the operation named here has to be one that
  // takes it.
  d.onValueChanged().bind(
      Binding::passingValue(Ref<platform::Component>(panel), std::move(operation)));
  return d;
}

platform::Toggle& toggle(SceneObject& parent, const std::string& name, Row r, std::string text,
                         game::Nyx_Settings& panel, std::string operation) {
  caption(parent, name, r, std::move(text));
  Rect box = controlRect(r);
  // Narrower than the other controls, but with the same left edge, so the column still lines up.
  box.width = 120.0f;
  auto& t = placedChild(parent, name, box).addComponent<platform::Toggle>();
  // Not a passingValue binding like the dropdown's: the operation has to take the new state from
  // the toggle the panel holds.
  t.onValueChanged().bind(Binding{Ref<platform::Component>(panel), std::move(operation)});
  return t;
}

// The caller makes the binding, since some sliders hand their value to the operation
// (AimSensitivitySetting) and others call it without one (UpdateSoundVolume).
platform::Slider& slider(SceneObject& parent, const std::string& name, Row r, std::string text,
                         float min, float max, Binding binding, ReadoutFormat format) {
  caption(parent, name, r, std::move(text));
  Rect track = controlRect(r);
  // The track is cut to 280 while its value still starts 300 from its left edge, which leaves 20
  // between the two.
  track.width -= 20.0f;
  auto& s = placedChild(parent, name, track).addComponent<platform::Slider>();
  s.setRange(min, max);
  // Starts at the top of its range, so aim sensitivity stands at 3.0 until it is set. Done without
  // notice and before the bind, so building a row runs no settings operation.
  s.setValueWithoutNotify(max);
  s.onValueChanged().bind(std::move(binding));
  // Its value in words at the end of the row.
  platform::Text& value =
      label(parent, name + "Value", Rect{track.x + kControlWidth, r.y, 110.0f, kRowHeight}, "",
            theme::Type::Body);
  value.setFontSize(30);
  value.setAlign(platform::TextAlign::Right);
  auto& readout = s.object().addComponent<ValueReadout>();
  readout.slider = s;
  readout.text = value;
  readout.format = format;
  return s;
}

void buildSettingsPanel(platform::Engine& engine, RunServices& out) {
  SceneObject& root = screenCanvas(engine, "SettingsPanel", kSettingsSortOrder);
  root.addComponent<game::DontDestroy>();
  auto& group = root.addComponent<platform::ControlGroup>();
  // The state Panel::Close() leaves behind: isOpen() is false from the start although the object
  // is active.
  group.setAlpha(0.0f);
  group.setTouchable(false);
  group.setOperable(false);
  auto& panelSwitch = root.addComponent<Panel>();
  out.settingsPanel = panelSwitch;
  dim(root);
  SceneObject& box = panel(root, "Box", Rect{120, 30, 1680, 1020});
  // Panel::Open() looks for a PopIn among its object's direct children, so the box has to stay
  // directly under the root for the pop-in to replay.
  box.addComponent<PopIn>();
  root.addComponent<Dialog>();
  label(box, "Title", Rect{0, 900, 1680, 100}, "SETTINGS", theme::Type::Title);

  // From here on `panel` is the settings component and hides the panel() helper that made the box
  // above, so a further box would have to be made before this line.
  auto& panel = root.addComponent<game::Nyx_Settings>();
  out.settings = panel;
  const Ref<platform::Component> target(panel);
  const float left = 70.0f;
  const float right = 890.0f;
  // Ten rows of 60 with 10 between them in each column, above the panel's two buttons.
  auto row = [](int i, float x) { return Row{790.0f - 70.0f * static_cast<float>(i), x}; };
  // Row i is at 790 - 70 * i. Row 0 ends at 850, just under the headings at 852, and row 9 starts
  // at 160, 10 above the buttons, whose tops are at 150. An eleventh row would run into them.
  label(box, "PictureHeading", Rect{left, 852, 760, 44}, "PICTURE AND SOUND", theme::Type::Caption)
      .setAlign(platform::TextAlign::Left);
  label(box, "PlayHeading", Rect{right, 852, 760, 44}, "CONTROLS AND TERRAIN", theme::Type::Caption)
      .setAlign(platform::TextAlign::Left);
  // Picture and sound on the left, the player's own controls and the terrain on the right. The
  // dropdowns in the lower half open their lists upward, clear of DEFAULTS and CLOSE.
  panel.qualityLevel = dropdown(box, "Quality", row(0, left), "Quality", {"High", "Medium", "Low"},
                                panel, "QualityLevelSetting", false);
  panel.shadowEnable = toggle(box, "Shadows", row(1, left), "Shadows", panel, "ShadowSetting");
  panel.shadowResolution =
      dropdown(box, "ShadowResolution", row(2, left), "Shadow detail",
               {"Low", "Medium", "High", "Very high"}, panel, "ShadowResolutionSetting", false);
  panel.vSync = dropdown(box, "VSync", row(3, left), "Vertical sync", {"Off", "On", "Half rate"},
                         panel, "VSyncSetting", false);
  panel.frameRateCap =
      dropdown(box, "FrameRate", row(4, left), "Frame rate",
               {"30 a second", "60 a second", "Unlimited"}, panel, "FrameRateCapSetting", true);
  panel.soundSettings.audioEnable =
      toggle(box, "Sound", row(5, left), "Sound", panel, "SoundSetting");
  panel.soundSettings.audioVolume =
      slider(box, "SoundVolume", row(6, left), "Sound volume", 0.0f, 1.0f,
             Binding{target, "UpdateSoundVolume"}, ReadoutFormat::Percent);
  panel.musicSettings.audioEnable =
      toggle(box, "Music", row(7, left), "Music", panel, "MusicSetting");
  panel.musicSettings.audioVolume =
      slider(box, "MusicVolume", row(8, left), "Music volume", 0.0f, 1.0f,
             Binding{target, "UpdateMusicVolume"}, ReadoutFormat::Percent);
  panel.aimSensitivity =
      slider(box, "AimSensitivity", row(0, right), "Aim sensitivity", 0.1f, 3.0f,
             Binding::passingValue(target, "AimSensitivitySetting"), ReadoutFormat::Times);
  panel.invertLook =
      toggle(box, "InvertLook", row(1, right), "Invert look", panel, "InvertLookSetting");
  auto& fov = slider(box, "FieldOfView", row(2, right), "Field of view", 60.0f, 90.0f,
                     Binding::passingValue(target, "FieldOfViewSetting"), ReadoutFormat::Degrees);
  // Whole degrees only, which gives 31 stops from 60 to 90. The starting value, 90, is one of
  // them.
  fov.setWholeNumbers(true);
  panel.fieldOfView = fov;
  panel.castShadowEnable =
      toggle(box, "TerrainShadows", row(3, right), "Terrain shadows", panel, "CastShadowSetting");
  panel.treeEnable = toggle(box, "Trees", row(4, right), "Trees", panel, "TreeSetting");
  panel.windEnable = toggle(box, "Wind", row(5, right), "Wind in the trees", panel, "WindSetting");
  panel.detailResolution = dropdown(box, "Detail", row(6, right), "Terrain detail", {"Low", "High"},
                                    panel, "DetailResolutionSetting", true);
  panel.textureResolution = dropdown(box, "Texture", row(7, right), "Ground texture",
                                     {"Low", "High"}, panel, "TextureResolutionSetting", true);
  panel.materialType = dropdown(box, "Material", row(8, right), "Ground finish",
                                {"Natural", "Matte", "Glossy"}, panel, "MaterialTypeSetting", true);
  // Takes row 9, at y 160, the left column's last; the right column stops at row 8.
  panel.renderScale =
      slider(box, "RenderScale", row(9, left), "Render scale", 0.5f, 1.0f,
             Binding::passingValue(target, "RenderScaleSetting"), ReadoutFormat::Percent);
  // The two buttons fill 420 to 820 and 860 to 1260, which centres the pair on 840, the middle of
  // the box.
  withIcon(button(box, "BtnRestoreDefaults", Rect{420, 40, 400, 110}, "DEFAULTS", panel,
                  "RestoreDefaultSettings"),
           "replay");
  // Closing writes the choices to the save file, then closes the panel.
  auto& close =
      primary(button(box, "BtnCloseSettings", Rect{860, 40, 400, 110}, "CLOSE", panel, "Close"));
  withIcon(close, "check");
  // Both operations are called Close but belong to different components: the one given to button()
  // above is the settings component's, this one hides the panel through its group. Dropping either
  // leaves the choices unsaved or the panel open.
  alsoBind(close, panelSwitch, "Close");
  out.settingsCloseButton = close;
}

}  // namespace

// Can be called again by each screen: a part already there is kept, and the same record comes
// back. The ad manager is looked up by its own Instance(), the other two by the references in the
// record.
RunServices& ensureRunServices(platform::Engine& engine) {
  RunServices& services = engine.context().get<RunServices>();
  if (game::AdMediationManager::Instance() == nullptr)
    buildAdManager(engine);
  // Relies on the builder to fill `coins`. Were it left empty, the next call would build a second
  // coin service; the same holds for `settings` below.
  if (!services.coins)
    buildCoinService(engine, services);
  if (!services.settings)
    buildSettingsPanel(engine, services);
  return services;
}

}  // namespace scenes
