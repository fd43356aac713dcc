#pragma once
// The coin service, alive for the whole run: the on-screen coin balance, reward grants, the store
// panel, the short message panel that announces rewards and purchases, the rewarded-video button
// and the payout of a completed rewarded video. Every screen reaches it through _instance().

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/template.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

inline constexpr std::string_view kRewardedAvailableLine = "Rewarded available";
inline constexpr std::string_view kRewardedNotAvailable = "Rewarded video not available";
inline constexpr std::string_view kVideoRewardMessage = "You Got 20 Gold Bars";
inline constexpr std::string_view kDoubleRewardMessage = "You Got X2 Gold Bars";

class InappOrRewardedScript : public platform::Component {
 public:
  // The shared instance: the one created last.
  static InappOrRewardedScript* _instance();

  platform::Ref<platform::Text> CoinsText;  // its parent object is the coin display
  platform::Ref<platform::SceneObject> MainInappPanel;
  platform::Ref<platform::TweenAnimation> storePanelAnimation;
  platform::Ref<platform::TweenAnimation> messageAnimation;
  platform::Ref<platform::SceneObject> RewardParentObj;
  platform::Ref<platform::Text> RewardGivenText;
  platform::Template CavasCoins;
  // A completed video pays the double mission reward instead of its own; one payout clears it.
  bool isDoubleReward = false;
  // A gain waits for the message panel's OK button to be celebrated.
  bool IsRewardedButton = false;

  void ShowCoins();
  void HideCoins();
  void InappPanelCallFunction();
  void PurchasesPanelTextShow(std::string a);
  // Shows the message panel with `RewardText` and holds it for 1.5 seconds.
  platform::Routine PurchasesUccess(std::string RewardText);
  void RewardsFunction(int a);
  void RewardedbtnFunction();
  void RewardGivenFunction();
  void OkButtonFunction();
  void ShowCanvasCoins();
  void Removeads();

  const platform::OperationTable& operations() const override;

 protected:
  void onCreate() override;
  void onEnable() override;

 private:
  // Bound as "PurchasesUccess": runs the routine of that name.
  void startPurchasesUccess(std::string RewardText);
  void play(const platform::Ref<platform::TweenAnimation>& animation, std::string_view field);
  void addCoins(int amount);
  void createCoinAnimation();
};

}  // namespace game
