#pragma once
// A cash display with a 1000-coin reward and an offer to unlock every level for coins, for the
// screens that carry one. Its operations are for scene buttons; the reward is paid only when a
// rewarded video completes while the screen is up, so it cannot be had for a tap.

#include <string>
#include <string_view>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

inline constexpr std::string_view kThousandCoinsAlert = "1000 Coins Added to Your Inventory";
inline constexpr std::string_view kNotEnoughCashAlert = "You Don't Have Enough Cash";
inline constexpr std::string_view kAllLevelsUnlockedAlert = "All Levels Unlocked";
// What the unlock stores in the preference LevelUnlock; the mission screens open every mission
// from this value on.
inline constexpr int kAllLevelsUnlocked = 12;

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
  // A completed rewarded video reaches onRewardedVideoCompleted while the screen is enabled.
  void onEnable() override;

 private:
  void showCash(int coins);
  void alert(std::string_view message);
};

}  // namespace game
