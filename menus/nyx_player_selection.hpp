#pragma once
// The roster screen: players shown one at a time with their statistics, picture and price.
// Player 0 is owned from the start; players 1 to 6 are bought with coins, and the purchase is kept
// in the save record. Play records the shown player in the run state and moves on to the gun
// shop.

#include <string_view>
#include <vector>

#include "core/scenes.hpp"
#include "menus/player_selection_ui.hpp"
#include "menus/player_statistics.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

inline constexpr std::string_view kPurchasedText = "PURCHASED";
inline constexpr std::string_view kNotEnoughCoinsMessage = "You don't have enough coins";
inline constexpr std::string_view kPurchasedMessage = "Successfully Purchased";
inline constexpr double kPicturePopSeconds = 0.5;
// Roster entries 1 to 6 can be bought; entry 0 is always owned.
inline constexpr int kFirstBuyablePlayer = 1;
inline constexpr int kLastBuyablePlayer = 6;

class Nyx_PlayerSelection : public platform::Component {
 public:
  std::vector<PlayerStatistics> players;
  PlayerSelectionUI playerSelectionUI;
  Scenes previousScene = Scenes::MainMenu;
  int currentPlayer = 0;
  // One check mark per roster button, indexed like `players`.
  std::vector<platform::Ref<platform::SceneObject>> Tick;
  platform::Ref<platform::Image> playerImage;

  void InitGame();
  void InitPlayerSelection();
  void InitPlayerProperties();
  void GetPlayerInfo();
  void SetStatValues();
  void PlayerUnlocedStatus();
  void DecisionMaking(bool enableFlag, bool interaction);
  void btnSelectPlayer(int playerId);
  void PurchasePlayer();
  void UnlockingPlayers(int playerID);
  void PlayLevel();
  void Back();
  void StoreButtonFunction();
  void RewardedVideoFunction();
  void NavigationButtons();

  const platform::OperationTable& operations() const override;

 protected:
  void onStart() override;
  // The back key, polled every frame.
  void onUpdate() override;

 private:
  // The shown player's record, or null after an error line.
  PlayerStatistics* current();
};

}  // namespace game
