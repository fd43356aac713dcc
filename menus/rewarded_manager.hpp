#pragma once
// A cash display with a 1000-coin reward and an offer to unlock every level for coins, for the
// screens that carry one. Its operations are for scene buttons; nothing else calls them.

#include <string>
#include <string_view>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

inline constexpr std::string_view kThousandCoinsAlert = "1000 Coins Added to Your Inventory";
inline constexpr std::string_view kNotEnoughCashAlert = "You Don't Have Enough Cash";
inline constexpr std::string_view kAllLevelsUnlockedAlert = "All Levels Unlocked";

class RewardedManager : public platform::Component {
 public:
  // The one created last.
  static RewardedManager* Instance();

  platform::Ref<platform::Text> cashText;
  // Its first child carries the alert text.
  platform::Ref<platform::SceneObject> alertMessage;
  // Only 0 lets the 1000-coin reward through.
  int index = 0;

  void ShowRewarded(int id);
  void onRewardedVideoCompleted();
  void UnlockLevels(int price);
  void HideMessage();
  void ReloadScene();

  const platform::OperationTable& operations() const override;

 protected:
  void onCreate() override;

 private:
  void showCash(int coins);
  void alert(std::string_view message);
};

}  // namespace game
