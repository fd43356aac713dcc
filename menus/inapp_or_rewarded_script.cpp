#include "menus/inapp_or_rewarded_script.hpp"

#include <array>

#include "ads/ad_mediation_manager.hpp"
#include "core/coins.hpp"
#include "core/preferences.hpp"
#include "menus/mission_reward_api.hpp"
#include "platform/engine/guards.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/shared_instance.hpp"
#include "platform/engine/tween_animation.hpp"
#include "platform/ui/text.hpp"

namespace game {

namespace {

// The reward a completed rewarded video pays when it does not double a mission's reward.
constexpr int kVideoRewardIndex = 6;
// The coin display is refreshed this long after OK, when the coin animation has arrived.
constexpr double kCoinRefreshDelaySeconds = 1.0;

struct Grant {
  int coins;
  bool removeAds;
  std::string_view message;  // empty: none
};

// RewardsFunction's table by index; any other index grants nothing.
constexpr std::array<Grant, 7> kGrants = {{
    {0, true, {}},
    {50, false, {}},
    {100, false, {}},
    {200, false, {}},
    {350, false, {}},
    {0, false, {}},
    {20, false, kVideoRewardMessage},
}};

}  // namespace

InappOrRewardedScript* InappOrRewardedScript::_instance() {
  return platform::SharedInstance<InappOrRewardedScript>::get();
}

const platform::OperationTable& InappOrRewardedScript::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("ShowCoins", &InappOrRewardedScript::ShowCoins)
        .add("HideCoins", &InappOrRewardedScript::HideCoins)
        .add("InappPanelCallFunction", &InappOrRewardedScript::InappPanelCallFunction)
        .add("PurchasesPanelTextShow", &InappOrRewardedScript::PurchasesPanelTextShow)
        .add("PurchasesUccess", &InappOrRewardedScript::startPurchasesUccess)
        .add("RewardsFunction", &InappOrRewardedScript::RewardsFunction)
        .add("RewardedbtnFunction", &InappOrRewardedScript::RewardedbtnFunction)
        .add("RewardGivenFunction", &InappOrRewardedScript::RewardGivenFunction)
        .add("OkButtonFunction", &InappOrRewardedScript::OkButtonFunction)
        .add("ShowCanvasCoins", &InappOrRewardedScript::ShowCanvasCoins)
        .add("Removeads", &InappOrRewardedScript::Removeads);
    return t;
  }();
  return table;
}

void InappOrRewardedScript::onCreate() {
  using Registration = platform::SharedInstance<InappOrRewardedScript>;
  InappOrRewardedScript* earlier = Registration::of(engine());
  if (earlier && earlier != this && object().isDestroying()) {
    // This copy's object is already on its way out (a second ad manager on the same managers
    // object removes it): taking over now would leave the run with no coin service at all.
    log().info("The coin service on '" + object().name() + "' is being removed; the one on '" +
               earlier->object().name() + "' stays");
    return;
  }
  if (earlier && earlier != this) {
    // Two live copies would both be subscribed to the completed-video notification and pay each
    // video twice, and show two coin displays; the newer one, with this scene's widgets, takes
    // over. Only the older component goes: its object may hold other run-wide services (the ad
    // manager on a shared managers object) that must stay.
    log().info("The coin service on '" + object().name() + "' replaces the one on '" +
               earlier->object().name() + "'");
    earlier->setEnabled(false);
    engine().destroy(*earlier);
  }
  Registration::set(*this);
  object().keepAcrossLoads();
}

void InappOrRewardedScript::onEnable() {
  // Ended at onDisable by the engine.
  connect(AdMediationManager::OnRewardedVideoCompleted(engine()),
          &InappOrRewardedScript::RewardGivenFunction);
}

void InappOrRewardedScript::play(const platform::Ref<platform::TweenAnimation>& animation,
                                 std::string_view field) {
  if (auto* a = platform::required(
          animation, log(),
          "InappOrRewardedScript." + std::string(field) + " is not set; nothing was played"))
    a->replay();
}

void InappOrRewardedScript::addCoins(int amount) {
  changeCoins(amount);
}

void InappOrRewardedScript::createCoinAnimation() {
  if (!CavasCoins.build) {
    log().error("InappOrRewardedScript.CavasCoins is not set; no coin animation was shown");
    return;
  }
  engine().instantiate(CavasCoins);
}

void InappOrRewardedScript::ShowCoins() {
  auto prefs = Preferences::Instance();
  if (prefs->Coins() < 0)
    prefs->Coins(0);
  platform::Text* coinsText = platform::required(
      CoinsText, log(),
      "InappOrRewardedScript.CoinsText is not set; the coin balance is not shown");
  if (coinsText == nullptr)
    return;
  platform::SceneObject& text = coinsText->object();
  (text.parent() ? *text.parent() : text).setActive(true);
  coinsText->setText(std::to_string(prefs->Coins()));
}

void InappOrRewardedScript::HideCoins() {
  platform::Text* coinsText =
      platform::required(CoinsText, log(),
                         "InappOrRewardedScript.CoinsText is not set; there is no coin display to "
                         "hide");
  if (coinsText == nullptr)
    return;
  platform::SceneObject& text = coinsText->object();
  (text.parent() ? *text.parent() : text).setActive(false);
}

void InappOrRewardedScript::InappPanelCallFunction() {
  play(storePanelAnimation, "storePanelAnimation");
  if (auto* panel = platform::required(
          MainInappPanel, log(),
          "InappOrRewardedScript.MainInappPanel is not set; the store panel is not shown"))
    panel->setActive(true);
}

void InappOrRewardedScript::PurchasesPanelTextShow(std::string a) {
  play(messageAnimation, "messageAnimation");
  startPurchasesUccess(std::move(a));
}

void InappOrRewardedScript::startPurchasesUccess(std::string RewardText) {
  startRoutine(PurchasesUccess(std::move(RewardText)));
}

platform::Routine InappOrRewardedScript::PurchasesUccess(std::string RewardText) {
  if (auto* panel = platform::required(
          RewardParentObj, log(),
          "InappOrRewardedScript.RewardParentObj is not set; the message panel is not shown"))
    panel->setActive(true);
  if (auto* text = platform::required(
          RewardGivenText, log(),
          "InappOrRewardedScript.RewardGivenText is not set; \"" + RewardText + "\" is not shown"))
    text->setText(RewardText);
  co_await platform::seconds(1.5);
}

void InappOrRewardedScript::RewardsFunction(int a) {
  play(messageAnimation, "messageAnimation");
  if (a < 0 || a >= static_cast<int>(kGrants.size()))
    return;
  const Grant& grant = kGrants[static_cast<std::size_t>(a)];
  if (grant.removeAds)
    Preferences::Instance()->Removeads(1);
  if (grant.coins != 0)
    addCoins(grant.coins);
  if (!grant.message.empty())
    startPurchasesUccess(std::string(grant.message));
}

void InappOrRewardedScript::RewardedbtnFunction() {
  AdMediationManager* ads = adManagerFor("the rewarded-video button");
  if (ads != nullptr && ads->isRewardedAvailable()) {
    ads->ShowRewarded();
    IsRewardedButton = true;
    log().info(kRewardedAvailableLine);
    return;
  }
  PurchasesPanelTextShow(std::string(kRewardedNotAvailable));
}

void InappOrRewardedScript::RewardGivenFunction() {
  if (!isDoubleReward) {
    RewardsFunction(kVideoRewardIndex);
    return;
  }
  // One double-reward request pays once; later videos pay their own reward again.
  isDoubleReward = false;
  MissionRewardApi* mission = MissionRewardApi::Registered();
  if (mission == nullptr) {
    // The player watched the video, so the video's own reward is paid rather than nothing.
    log().error("No mission to double the reward of; the video's own reward was paid instead");
    RewardsFunction(kVideoRewardIndex);
    return;
  }
  if (!mission->doubleRewardOpen()) {
    // The mission's double reward was paid already (or the mission was not won): the player
    // still watched a video, so it pays what any video pays, and no more.
    log().info("This mission's double reward is not open; the video's own reward was paid");
    RewardsFunction(kVideoRewardIndex);
    return;
  }
  mission->CoinsDoubleFunction();
  startPurchasesUccess(std::string(kDoubleRewardMessage));
}

void InappOrRewardedScript::OkButtonFunction() {
  if (!IsRewardedButton)
    return;
  createCoinAnimation();
  schedule(&InappOrRewardedScript::ShowCoins, kCoinRefreshDelaySeconds);
  IsRewardedButton = false;
}

void InappOrRewardedScript::ShowCanvasCoins() {
  createCoinAnimation();
}

void InappOrRewardedScript::Removeads() {
  Preferences::Instance()->Removeads(1);
}

}  // namespace game
