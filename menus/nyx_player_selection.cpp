/*
 * Shows one roster player at a time and sells the ones not yet owned. `currentPlayer` picks the
 * record, current() checks it, and GetPlayerInfo redraws bars, price, lock and buttons from it
 * after each choice or purchase. InitPlayerProperties must run before the first redraw, because it
 * sets the starting ownership that the save record then overrides. A purchase passes from the
 * checks in PurchasePlayer to UnlockingPlayers, which marks the player as owned, takes the coins
 * and saves; the coin service shows the outcome.
 */
#include "menus/nyx_player_selection.hpp"

#include <string>

#include "core/coins.hpp"
#include "core/nyx_game_manager.hpp"
#include "core/nyx_load_saved.hpp"
#include "core/nyx_save_data.hpp"
#include "core/ownership.hpp"
#include "core/preferences.hpp"
#include "menus/inapp_or_rewarded_script.hpp"
#include "menus/screen_services.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/tween_animation.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace game {

namespace {

// An unset bar is skipped, so a scene may leave out one of the four without affecting the others.
void fill(const platform::Ref<platform::Image>& bar, float amount) {
  if (bar)
    bar->setFillAmount(amount);
}

}  // namespace

const platform::OperationTable& Nyx_PlayerSelection::operations() const {
  // Built once, on the first call, and shared by all instances. DecisionMaking is not listed, so
  // it cannot be reached by name; PlayerUnlocedStatus calls it directly.
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("InitGame", &Nyx_PlayerSelection::InitGame)
        .add("InitPlayerSelection", &Nyx_PlayerSelection::InitPlayerSelection)
        .add("InitPlayerProperties", &Nyx_PlayerSelection::InitPlayerProperties)
        .add("GetPlayerInfo", &Nyx_PlayerSelection::GetPlayerInfo)
        .add("SetStatValues", &Nyx_PlayerSelection::SetStatValues)
        .add("PlayerUnlocedStatus", &Nyx_PlayerSelection::PlayerUnlocedStatus)
        .add("btnSelectPlayer", &Nyx_PlayerSelection::btnSelectPlayer)
        .add("PurchasePlayer", &Nyx_PlayerSelection::PurchasePlayer)
        .add("UnlockingPlayers", &Nyx_PlayerSelection::UnlockingPlayers)
        .add("PlayLevel", &Nyx_PlayerSelection::PlayLevel)
        .add("Back", &Nyx_PlayerSelection::Back)
        .add("StoreButtonFunction", &Nyx_PlayerSelection::StoreButtonFunction)
        .add("RewardedVideoFunction", &Nyx_PlayerSelection::RewardedVideoFunction)
        .add("NavigationButtons", &Nyx_PlayerSelection::NavigationButtons);
    return t;
  }();
  return table;
}

void Nyx_PlayerSelection::onStart() {
  resumeGameTime(*this);
  InitGame();
  reapplySoundSettings(engine());
  // The screen opens on player 0 whatever value the scene configured, and this has to be set
  // before InitPlayerSelection draws the shown player.
  currentPlayer = 0;
  InitPlayerSelection();
}

void Nyx_PlayerSelection::onUpdate() {
  if (backKeyPressedOnAndroid(*this))
    loadSceneNow(*this, sceneName(previousScene));
}

void Nyx_PlayerSelection::InitGame() {
  initGameOnce(engine());
}

void Nyx_PlayerSelection::InitPlayerSelection() {
  InitPlayerProperties();
  GetPlayerInfo();
}

// Sets a baseline in which only player 0 is owned. The save record is consulted in
// PlayerUnlocedStatus for the shown player alone, so the other entries keep this baseline until
// they are shown.
void Nyx_PlayerSelection::InitPlayerProperties() {
  for (std::size_t i = 0; i < players.size(); ++i) {
    players[i].purchased = i == 0;
    players[i].locked = i != 0;
  }
}

PlayerStatistics* Nyx_PlayerSelection::current() {
  // An empty roster fails here too, since 0 >= 0. The pointer returned below leads into `players`
  // and is valid only while that vector is not resized.
  if (currentPlayer < 0 || currentPlayer >= static_cast<int>(players.size())) {
    log().error("Nyx_PlayerSelection.players has no player " + std::to_string(currentPlayer));
    return nullptr;
  }
  return &players[static_cast<std::size_t>(currentPlayer)];
}

// The order matters: SetStatValues writes the price, and PlayerUnlocedStatus then replaces it with
// "PURCHASED" for an owned player. The other way round, an owned player would show a price.
void Nyx_PlayerSelection::GetPlayerInfo() {
  SetStatValues();
  PlayerUnlocedStatus();
}

void Nyx_PlayerSelection::SetStatValues() {
  const PlayerStatistics* player = current();
  if (player == nullptr)
    return;
  fill(playerSelectionUI.staminaBar, player->Stamina);
  fill(playerSelectionUI.batchBar, player->Batch);
  fill(playerSelectionUI.aimBar, player->Aim);
  fill(playerSelectionUI.experienceBar, player->Experience);
  if (playerSelectionUI.playerCoinsRequiredText)
    playerSelectionUI.playerCoinsRequiredText->setText(std::to_string(player->coinsRequired));
}

void Nyx_PlayerSelection::PlayerUnlocedStatus() {
  PlayerStatistics* player = current();
  if (player == nullptr)
    return;
  auto& saved = Nyx_SaveData::Instance();
  // Without a save record, or without a flag for this player, `purchased` keeps the value it
  // already has in memory.
  if (saved) {
    if (bool* owned = rosterFlag(*saved, currentPlayer))
      player->purchased = *owned;
  }
  platform::Button* play = playerSelectionUI.playButton.get();
  if (play != nullptr)
    play->object().setActive(player->purchased);
  if (player->purchased) {
    // The two arguments are the lock and the Play button: an owned player gets no lock and a
    // usable button, and the branch below passes the opposite.
    DecisionMaking(false, true);
    if (playerSelectionUI.playerCoinsRequiredText)
      playerSelectionUI.playerCoinsRequiredText->setText(std::string(kPurchasedText));
    if (playerSelectionUI.purchaseButton)
      playerSelectionUI.purchaseButton->setActive(false);
  } else {
    DecisionMaking(true, false);
    if (playerSelectionUI.purchaseButton)
      playerSelectionUI.purchaseButton->setActive(true);
  }
}

// Keeps the lock icon and the record's `locked` equal by setting both from the same argument.
void Nyx_PlayerSelection::DecisionMaking(bool enableFlag, bool interaction) {
  if (playerSelectionUI.lockIcon)
    playerSelectionUI.lockIcon->setActive(enableFlag);
  if (PlayerStatistics* player = current())
    player->locked = enableFlag;
  if (playerSelectionUI.playButton)
    playerSelectionUI.playButton->setInteractable(interaction);
}

void Nyx_PlayerSelection::btnSelectPlayer(int playerId) {
  // Checked before anything changes, so a bad number leaves the picture, the check marks and the
  // statistics on the current player.
  if (playerId < 0 || playerId >= static_cast<int>(players.size())) {
    log().error("Nyx_PlayerSelection.players has no player " + std::to_string(playerId) +
                "; player " + std::to_string(currentPlayer) + " stays on show");
    return;
  }
  // First half of the picture change: the old picture is shrunk, the new one is set further down,
  // and a tween brings it to full size in 0.5 seconds.
  if (playerImage)
    shrinkAtOnce(*this, playerImage->object());
  currentPlayer = playerId;
  for (std::size_t i = 0; i < Tick.size(); ++i) {
    if (!Tick[i])
      continue;
    // Each mark is set by comparison with the chosen number, so the previous mark goes off in the
    // same pass and only the chosen one replays its animation.
    const bool chosen = static_cast<int>(i) == playerId;
    Tick[i]->setActive(chosen);
    if (!chosen)
      continue;
    if (auto* animation = Tick[i]->getComponentInParent<platform::TweenAnimation>())
      animation->replay();
  }
  GetPlayerInfo();
  if (playerImage) {
    playerImage->setPicture(players[static_cast<std::size_t>(playerId)].playerImage);
    tween().scale(playerImage->object(), platform::Vec3(1.0f), kPicturePopSeconds);
  }
}

void Nyx_PlayerSelection::PurchasePlayer() {
  // Entry 0 is never for sale, and a roster entry from 7 on is refused as well, even if `players`
  // holds one.
  if (currentPlayer < kFirstBuyablePlayer || currentPlayer > kLastBuyablePlayer)
    return;
  const PlayerStatistics* player = current();
  if (player == nullptr)
    return;
  if (player->coinsRequired < 0) {
    // Buying at a negative price would pay the player for it.
    log().error("Player " + std::to_string(currentPlayer) + " has a negative price (" +
                std::to_string(player->coinsRequired) + "); it cannot be bought");
    return;
  }
  InappOrRewardedScript* coins = coinServiceFor(*this, "the purchase message");
  // The comparison is strict, so an exact balance is enough: at a price of 500, 500 coins buy the
  // player and 499 do not. A missing coin service drops the messages but does not stop the
  // purchase.
  if (Preferences::Instance()->Coins() < player->coinsRequired) {
    if (coins != nullptr)
      coins->PurchasesPanelTextShow(std::string(kNotEnoughCoinsMessage));
    return;
  }
  UnlockingPlayers(currentPlayer);
  if (coins != nullptr) {
    // Called after UnlockingPlayers, when the price has already been taken from the balance.
    coins->ShowCoins();
    coins->PurchasesPanelTextShow(std::string(kPurchasedMessage));
  }
}

// `playerID` must be the shown player: the saved flag is set for `playerID`, while the price and
// the `purchased` mark belong to current(). PurchasePlayer meets this by passing `currentPlayer`.
void Nyx_PlayerSelection::UnlockingPlayers(int playerID) {
  auto& saved = Nyx_SaveData::Instance();
  if (saved) {
    if (bool* owned = rosterFlag(*saved, playerID))
      *owned = true;
  }
  PlayerStatistics* player = current();
  if (player == nullptr)
    return;
  // The price is widened to 64 bits before the minus sign, so the negation cannot overflow for any
  // int. A price of 500 changes the balance by -500.
  changeCoins(-static_cast<std::int64_t>(player->coinsRequired));
  player->purchased = true;
  // The redraw reads ownership from the save record again, which is why the flag is set there
  // first.
  GetPlayerInfo();
  // Saving comes last, after the ownership flag and the coin change are both in place.
  Nyx_LoadSaved::SaveProgress();
}

void Nyx_PlayerSelection::PlayLevel() {
  Nyx_GameManager& run = Nyx_GameManager::Instance();
  run.sessionStatus = true;
  // Recorded before the fade is requested, so the choice is in the run state when the gun shop
  // opens.
  run.currentPlayerIndex = currentPlayer;
  fadeToScene(*this, sceneName(Scenes::GunSelection));
}

void Nyx_PlayerSelection::Back() {
  fadeToScene(*this, sceneName(previousScene));
}

void Nyx_PlayerSelection::StoreButtonFunction() {
  if (InappOrRewardedScript* coins = coinServiceFor(*this, "the store panel"))
    coins->InappPanelCallFunction();
}

void Nyx_PlayerSelection::RewardedVideoFunction() {
  if (InappOrRewardedScript* coins = coinServiceFor(*this, "the rewarded-video button"))
    coins->RewardedbtnFunction();
}

// Does nothing, but it is listed in operations(), so its name can still be called.
void Nyx_PlayerSelection::NavigationButtons() {}

}  // namespace game
