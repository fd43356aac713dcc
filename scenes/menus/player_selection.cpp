// The roster: the seven players down the left with a check mark on the one on show, the
// player's picture in the middle, the four bars, the price and the buy and play buttons on the
// right.

#include <string>

#include "core/scenes.hpp"
#include "menus/nyx_player_selection.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/tween_animation.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/menus/button_shine.hpp"
#include "scenes/menus/menu_tables.hpp"
#include "scenes/menus/screen_kit.hpp"
#include "scenes/menus/screens.hpp"
#include "scenes/menus/services.hpp"

namespace scenes {

void buildPlayerSelection(platform::Engine& engine) {
  ensureRunServices(engine);
  platform::SceneObject& root = screenCanvas(engine, "PlayerSelection");
  backdrop(root, "Backdrop", {0.10f, 0.10f, 0.08f, 1.0f}, "roster-backdrop");
  label(root, "Title", {460, 940, 1000, 110}, "CHOOSE YOUR SOLDIER", 64);

  auto& roster = root.addComponent<game::Nyx_PlayerSelection>();
  roster.previousScene = game::Scenes::ModeSelection;
  for (const game::PlayerStatistics& player : rosterPlayers())
    roster.players.push_back(player);

  // The check marks share one strip, which pops each time another player is shown.
  platform::SceneObject& strip = filledChild(root, "Ticks");
  auto& pop = strip.addComponent<platform::TweenAnimation>();
  pop.kind = platform::TweenKind::PunchScale;
  pop.to = platform::Vec3(0.15f);
  pop.duration = 0.3f;
  pop.autoPlay = false;
  for (int i = 0; i < kRosterPlayers; ++i) {
    const float y = 820.0f - 110.0f * static_cast<float>(i);
    button(root, "Select" + std::to_string(i), {60, y, 380, 96},
           rosterPlayers()[static_cast<std::size_t>(i)].playerName, roster, "btnSelectPlayer", i);
    auto& tick = placedChild(strip, "Tick" + std::to_string(i), {450, y + 18, 60, 60})
                     .addComponent<platform::Image>();
    tick.setPicture("tick");
    tick.setRaycastTarget(false);
    tick.object().setActive(i == 0);
    roster.Tick.emplace_back(tick.object());
  }

  auto& picture =
      placedChild(root, "Portrait", {640, 300, 520, 600}).addComponent<platform::Image>();
  picture.setPicture(rosterPlayers()[0].playerImage);
  picture.setRaycastTarget(false);
  roster.playerImage = picture;

  game::PlayerSelectionUI& ui = roster.playerSelectionUI;
  const char* captions[] = {"STAMINA", "BATCH", "AIM", "EXPERIENCE"};
  platform::Ref<platform::Image>* bars[] = {&ui.staminaBar, &ui.batchBar, &ui.aimBar,
                                            &ui.experienceBar};
  for (int i = 0; i < 4; ++i) {
    const float y = 800.0f - 100.0f * static_cast<float>(i);
    label(root, std::string(captions[i]) + "Caption", {1240, y, 300, 60}, captions[i], 32);
    *bars[i] = fillBar(root, std::string(captions[i]) + "Bar", {1540, y + 15, 320, 30});
  }
  ui.playerCoinsRequiredText = label(root, "Price", {1240, 380, 620, 80}, "", 48);
  auto& lock = placedChild(root, "Lock", {850, 820, 100, 100}).addComponent<platform::Image>();
  lock.setPicture("lock");
  lock.setRaycastTarget(false);
  ui.lockIcon = lock.object();
  ui.purchaseButton =
      button(root, "BtnBuy", {1360, 230, 400, 120}, "BUY", roster, "PurchasePlayer").object();
  ui.playButton = button(root, "BtnPlay", {1360, 80, 400, 130}, "PLAY", roster, "PlayLevel");
  addShine(*ui.playButton);

  button(root, "BtnBack", {60, 40, 300, 100}, "BACK", roster, "Back");
  button(root, "BtnStore", {640, 140, 250, 100}, "STORE", roster, "StoreButtonFunction");
  button(root, "BtnFreeCoins", {910, 140, 250, 100}, "FREE COINS", roster, "RewardedVideoFunction");
}

}  // namespace scenes
