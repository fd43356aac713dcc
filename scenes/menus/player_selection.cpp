// The roster: the seven players down the left with a check mark on the one on show, the seven
// soldiers on their stands in the middle, seen through a camera that glides to the one picked
// (each turns to face it), the player's picture, the four bars, the price and the buy and play
// buttons on the right.

#include <string>

#include <cmath>
#include <memory>
#include <utility>

#include "cinematics/camera_controller.hpp"
#include "cinematics/lookat_target.hpp"
#include "core/scenes.hpp"
#include "menus/nyx_player_selection.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/tween_animation.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/armory.hpp"
#include "scenes/common/button_shine.hpp"
#include "scenes/common/props.hpp"
#include "scenes/common/run_services.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/common/theme.hpp"
#include "scenes/menus/menu_tables.hpp"
#include "scenes/menus/roster_look.hpp"
#include "scenes/menus/screens.hpp"

namespace scenes {

namespace {

using platform::SceneObject;
using platform::Vec3;

constexpr float kStandsApart = 3.0f;
constexpr float kStandHeight = 0.3f;
// The camera looks at a soldier from in front and a little to the side, at the height of its
// chest, where each soldier's turn is pivoted, so that facing the camera never tips it over.
constexpr float kChest = 1.2f;
constexpr Vec3 kViewFromSoldier{0.8f, kChest + 0.2f, -4.2f};
constexpr float kCameraSpeed = 4.0f;  // share of the way a second

// The seven soldiers on their stands along x, a viewpoint in front of each, and the camera with
// its follow component, which the roster's buttons turn to the soldier they pick.
game::CameraController& buildRosterSet(platform::Engine& engine) {
  SceneObject& set = engine.createObject("RosterSet");
  auto& sun = set.createChild("Light").addComponent<platform::Light>();
  sun.setColor({1.0f, 0.96f, 0.9f, 1.0f});
  sun.object().setEulerAngles(Vec3(50.0f, 30.0f, 0.0f));
  const auto floor = paint("roster-floor", {0.22f, 0.21f, 0.18f, 1.0f});
  const auto stand = paint("roster-stand", {0.34f, 0.33f, 0.30f, 1.0f});
  const float length = kStandsApart * static_cast<float>(kRosterPlayers);
  block(set, "Floor", {length / 2.0f - kStandsApart / 2.0f, -0.05f, 0.0f}, {length, 0.1f, 8.0f},
        floor);

  SceneObject& cameraObject = set.createChild("RosterCamera");
  auto& camera = cameraObject.addComponent<platform::Camera>();
  camera.setClearColor({0.10f, 0.10f, 0.08f, 1.0f});
  auto& follow = cameraObject.addComponent<game::CameraController>();
  follow.transitionSpeed = kCameraSpeed;
  for (int i = 0; i < kRosterPlayers; ++i) {
    const float x = kStandsApart * static_cast<float>(i);
    block(set, "Stand" + std::to_string(i), {x, kStandHeight / 2.0f, 0.0f},
          {1.2f, kStandHeight, 1.2f}, stand);
    // Each soldier turns about its chest to face the camera as it glides along.
    SceneObject& turn = set.createChild("Soldier" + std::to_string(i));
    turn.setPosition({x, kStandHeight + kChest, 0.0f});
    turn.addComponent<game::LOOKAT>().lookTarget = cameraObject;
    const float shade = 0.05f * static_cast<float>(i);
    SceneObject& body = figure(turn, "Figure", {0.30f + shade, 0.36f, 0.26f - shade / 2.0f, 1.0f});
    body.setLocalPosition({0.0f, -kChest, 0.0f});

    SceneObject& view = set.createChild("View" + std::to_string(i));
    const Vec3 eye = Vec3(x, kStandHeight, 0.0f) + kViewFromSoldier;
    view.setPosition(eye);
    const Vec3 chest(x, kStandHeight + kChest, 0.0f);
    const Vec3 d = glm::normalize(chest - eye);
    view.setEulerAngles(
        Vec3(-glm::degrees(std::asin(d.y)), glm::degrees(std::atan2(d.x, d.z)), 0.0f));
    follow.playerViews.emplace_back(view);
  }
  cameraObject.setPosition(follow.playerViews.front()->position());
  cameraObject.setRotation(follow.playerViews.front()->rotation());
  return follow;
}

}  // namespace

void buildPlayerSelection(platform::Engine& engine) {
  ensureRunServices(engine);
  game::CameraController& follow = buildRosterSet(engine);
  platform::SceneObject& root = screenCanvas(engine, "PlayerSelection");
  // The panels leave the middle open on the soldiers.
  for (const auto& [name, r] : {std::pair{"LeftPanel", platform::Rect{0, 0, 560, 1080}},
                                std::pair{"RightPanel", platform::Rect{1200, 0, 720, 1080}},
                                std::pair{"TopPanel", platform::Rect{560, 920, 640, 160}},
                                std::pair{"BottomPanel", platform::Rect{560, 0, 640, 250}}}) {
    auto& shade = placedChild(root, name, r).addComponent<platform::Image>();
    shade.setColor(theme::kSurface);
  }
  label(root, "Title", {560, 950, 640, 100}, "CHOOSE YOUR SOLDIER", theme::Type::Title);

  auto& roster = root.addComponent<game::Nyx_PlayerSelection>();
  roster.previousScene = game::Scenes::ModeSelection;
  for (const game::PlayerStatistics& player : rosterPlayers())
    roster.players.push_back(player);
  auto& look = root.addComponent<RosterLook>();
  look.roster = roster;

  // The marks of the soldier on show share one strip, which pops each time another is shown; each
  // points at its button from the left.
  platform::SceneObject& strip = filledChild(root, "Ticks");
  auto& pop = strip.addComponent<platform::TweenAnimation>();
  pop.kind = platform::TweenKind::PunchScale;
  pop.to = platform::Vec3(0.15f);
  pop.duration = 0.3f;
  pop.autoPlay = false;
  for (int i = 0; i < kRosterPlayers; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const float y = 830.0f - 110.0f * static_cast<float>(i);
    const std::string& playerName = rosterPlayers()[k].playerName;
    platform::Button& select = button(root, "Select" + std::to_string(i), {70, y, 440, 96},
                                      playerName, roster, "btnSelectPlayer", i);
    alsoBind(select, follow, "ChangePlayer", i);
    alsoBind(select, look, "Refresh");
    auto& tick = placedChild(strip, "Tick" + std::to_string(i), {24, y + 28, 32, 40})
                     .addComponent<platform::Image>();
    tick.setPicture("selected-marker");
    tick.setColor(theme::kAccent);
    tick.setRaycastTarget(false);
    tick.object().setActive(i == 0);
    roster.Tick.emplace_back(tick.object());
    look.buttons[k] = select;
    look.labels[k] = select.object().findChild("Label")->getComponent<platform::Text>();
    look.names[k] = playerName;
  }

  // The soldier on show: his picture and name at the top of the right panel, clear of the coin
  // display above them, his bars, his price (or PURCHASED) and, while he is not bought, the lock,
  // over the buy or play button (one or the other, in the same place).
  auto& picture =
      placedChild(root, "Portrait", {1240, 740, 160, 180}).addComponent<platform::Image>();
  picture.setPicture(rosterPlayers()[0].playerImage);
  picture.setRaycastTarget(false);
  roster.playerImage = picture;
  look.name = label(root, "SoldierName", {1420, 790, 440, 90}, "", theme::Type::Heading);
  look.name->setAlign(platform::TextAlign::Left);

  game::PlayerSelectionUI& ui = roster.playerSelectionUI;
  const char* captions[] = {"STAMINA", "BATCH", "AIM", "EXPERIENCE"};
  platform::Ref<platform::Image>* bars[] = {&ui.staminaBar, &ui.batchBar, &ui.aimBar,
                                            &ui.experienceBar};
  for (int i = 0; i < 4; ++i) {
    const float y = 640.0f - 80.0f * static_cast<float>(i);
    label(root, std::string(captions[i]) + "Caption", {1240, y, 300, 60}, captions[i],
          theme::Type::Caption)
        .setAlign(platform::TextAlign::Left);
    *bars[i] = fillBar(root, std::string(captions[i]) + "Bar", {1540, y + 15, 320, 30});
  }
  ui.playerCoinsRequiredText = label(root, "Price", {1240, 310, 620, 80}, "", theme::Type::Heading);
  look.price = ui.playerCoinsRequiredText;
  ui.playerCoinsRequiredText->setColor(theme::kAccent);
  platform::Text& lock =
      label(root, "Lock", {1240, 240, 620, 60}, "LOCKED: BUY TO PLAY", theme::Type::Caption);
  lock.setIcon("lock");
  ui.lockIcon = lock.object();
  platform::Button& buy = withIcon(
      primary(button(root, "BtnBuy", {1360, 60, 400, 130}, "BUY", roster, "PurchasePlayer")),
      "coin");
  alsoBind(buy, look, "Refresh");
  ui.purchaseButton = buy.object();
  ui.playButton = withIcon(
      primary(button(root, "BtnPlay", {1360, 60, 400, 130}, "PLAY", roster, "PlayLevel")), "play");
  addShine(*ui.playButton);

  withIcon(button(root, "BtnBack", {70, 40, 300, 100}, "BACK", roster, "Back"), "back");
  withIcon(button(root, "BtnStore", {640, 140, 230, 90}, "STORE", roster, "StoreButtonFunction"),
           "store");
  withIcon(button(root, "BtnFreeCoins", {890, 140, 230, 90}, "FREE COINS", roster,
                  "RewardedVideoFunction"),
           "gift");
}

}  // namespace scenes
