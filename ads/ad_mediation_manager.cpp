/*
 * Drives interstitial, rewarded and banner ads through the mediation SDK as a loop of events.
 * Creation settles which manager is the registered one, hands the SDK its key, connects the event
 * handlers and sends the first load requests. From then on the SDK's events keep the loop turning:
 * a failed load is retried after a delay, and a closed or undisplayable ad is replaced at once.
 * Show calls only ask the SDK whether an ad is ready, so no readiness is stored here. Earned
 * rewards leave through a signal held in the engine's context, apart from any one manager.
 */
#include "ads/ad_mediation_manager.hpp"

#include "platform/ads/ad_mediation_sdk.hpp"
#include "platform/ads/splash_ad_sdk.hpp"
#include "platform/engine/app_services.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/shared_instance.hpp"

namespace game {

namespace {

// Ads are re-requested this long after a load failed, for as long as they keep failing.
constexpr double kReloadDelaySeconds = 3.0;

// CompleteRewarded is only an alias of a signal without arguments, so this wrapper gives the
// notification a type of its own to be looked up by in the engine's context.
struct RewardedVideoCompleted {
  CompleteRewarded OnRewardedVideoCompleted;
};

}  // namespace

AdMediationManager* AdMediationManager::Instance() {
  using Registration = platform::SharedInstance<AdMediationManager>;
  // The search below runs only while nobody is registered. A null result is not remembered, so a
  // manager that loads later is still found by the next call.
  if (AdMediationManager* registered = Registration::get())
    return registered;
  for (AdMediationManager* found :
       platform::Engine::current().findComponents<AdMediationManager>()) {
    // One on its way out is no manager to hand to a caller.
    if (found->object().isDestroying())
      continue;
    // This can happen before the found manager's own onCreate has run, which is why onCreate
    // accepts finding itself already registered.
    Registration::set(*found);
    found->object().keepAcrossLoads();
    return found;
  }
  return nullptr;
}

CompleteRewarded& AdMediationManager::OnRewardedVideoCompleted() {
  return OnRewardedVideoCompleted(platform::Engine::current());
}

CompleteRewarded& AdMediationManager::OnRewardedVideoCompleted(platform::Engine& engine) {
  return engine.context().get<RewardedVideoCompleted>().OnRewardedVideoCompleted;
}

AdMediationManager* adManagerFor(std::string_view request) {
  AdMediationManager* manager = AdMediationManager::Instance();
  if (manager == nullptr) {
    platform::Engine::current().log().error("No ad manager is loaded; " + std::string(request) +
                                            " was skipped");
  }
  // Null is passed on after the log line, so callers still have to test the pointer.
  return manager;
}

const platform::OperationTable& AdMediationManager::operations() const {
  // Built once, on the first call, and shared by all instances. The keys are plain strings:
  // renaming a method does not change its key, and anything that refers to an operation by name
  // depends on the exact spelling, "Initialiaze" included.
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("Initialiaze", &AdMediationManager::Initialiaze)
        .add("LoadInterstitial", &AdMediationManager::LoadInterstitial)
        .add("LoadRewardedAd", &AdMediationManager::LoadRewardedAd)
        .add("ShowInterstitial", &AdMediationManager::ShowInterstitial)
        .add("ShowRewarded", &AdMediationManager::ShowRewarded)
        .add("ShowBanner", &AdMediationManager::ShowBanner)
        .add("HideBanner", &AdMediationManager::HideBanner)
        .add("RateUs", &AdMediationManager::RateUs)
        .add("MoreFun", &AdMediationManager::MoreFun)
        .add("ShowSplashAd", &AdMediationManager::ShowSplashAd);
    return t;
  }();
  return table;
}

platform::AdMediationSdk& AdMediationManager::sdk() {
  return engine().system<platform::AdMediationSdk>();
}

void AdMediationManager::onCreate() {
  using Registration = platform::SharedInstance<AdMediationManager>;
  // Asks for the registration alone, without the scene search that Instance() would do and that
  // could register another object.
  AdMediationManager* registered = Registration::of(engine());
  if (registered != nullptr && registered != this) {
    // The run already has its manager, with the SDK set up and the handlers subscribed; a second
    // one would subscribe them again and pay every reward twice.
    log().info("A second ad manager on '" + object().name() +
               "' was removed; the registered one stays");
    // This takes the whole scene object, not just the component. Returning straight after keeps
    // the duplicate from replacing the registration or touching the SDK.
    object().destroy();
    return;
  }
  Registration::set(*this);
  object().keepAcrossLoads();
  platform::AdMediationSdk& ads = sdk();
  // initialize() takes no arguments, so the key has to be handed over before it.
  ads.setSdkKey(sdkKey);
  ads.initialize();
  Initialiaze();
}

void AdMediationManager::Initialiaze() {
  if (initialized_) {
    // Subscribing the handlers a second time would raise every notification twice.
    log().error("The ad manager is already initialised; Initialiaze was ignored");
    return;
  }
  // Set before any work, so a call that comes back in while the handlers are being connected or
  // the first ads requested is turned away too.
  initialized_ = true;
  platform::AdMediationSdk& ads = sdk();
  // The manager lives for the run: its handlers stay connected until it is removed.
  connectForLife(ads.interstitialLoaded, &AdMediationManager::OnInterstitialLoadedEvent);
  connectForLife(ads.interstitialLoadFailed, &AdMediationManager::OnInterstitialLoadFailedEvent);
  connectForLife(ads.interstitialDisplayed, &AdMediationManager::OnInterstitialDisplayedEvent);
  connectForLife(ads.interstitialClicked, &AdMediationManager::OnInterstitialClickedEvent);
  connectForLife(ads.interstitialHidden, &AdMediationManager::OnInterstitialHiddenEvent);
  connectForLife(ads.interstitialDisplayFailed,
                 &AdMediationManager::OnInterstitialAdFailedToDisplayEvent);
  // Requested only after the handlers are connected, so that even an immediate answer is heard; a
  // missed failure would mean no retry.
  LoadInterstitial();
  // Read once for the subscriptions: turning the flag on after this point connects no rewarded
  // handlers.
  if (isRewardedUsed) {
    connectForLife(ads.rewardedLoaded, &AdMediationManager::OnRewardedAdLoadedEvent);
    connectForLife(ads.rewardedLoadFailed, &AdMediationManager::OnRewardedAdLoadFailedEvent);
    connectForLife(ads.rewardedDisplayed, &AdMediationManager::OnRewardedAdDisplayedEvent);
    connectForLife(ads.rewardedClicked, &AdMediationManager::OnRewardedAdClickedEvent);
    connectForLife(ads.rewardedRevenuePaid, &AdMediationManager::OnRewardedAdRevenuePaidEvent);
    connectForLife(ads.rewardedHidden, &AdMediationManager::OnRewardedAdHiddenEvent);
    connectForLife(ads.rewardedDisplayFailed,
                   &AdMediationManager::OnRewardedAdFailedToDisplayEvent);
    connectForLife(ads.rewardedReceivedReward,
                   &AdMediationManager::OnRewardedAdReceivedRewardEvent);
    LoadRewardedAd();
  }
  // The position is given only here; ShowBanner and HideBanner pass just the id and rely on the
  // banner having been created.
  ads.createBanner(bannerID, bannerPosition);
}

void AdMediationManager::LoadInterstitial() {
  sdk().loadInterstitial(interstitialID);
}

// Also reached by name, by the retry and after a video closes, so the flag is checked here and not
// left to the callers.
void AdMediationManager::LoadRewardedAd() {
  if (isRewardedUsed)
    sdk().loadRewardedAd(rewardedID);
}

// With no ad ready the call does nothing: it neither waits nor requests one, since the load events
// already see to that.
void AdMediationManager::ShowInterstitial() {
  platform::AdMediationSdk& ads = sdk();
  if (ads.isInterstitialReady(interstitialID))
    ads.showInterstitial(interstitialID);
}

// With rewarded ads switched off the SDK is not asked at all.
bool AdMediationManager::isRewardedAvailable() {
  return isRewardedUsed && sdk().isRewardedAdReady(rewardedID);
}

void AdMediationManager::ShowRewarded() {
  if (isRewardedAvailable())
    sdk().showRewardedAd(rewardedID);
}

void AdMediationManager::ShowBanner() {
  sdk().showBanner(bannerID);
}

void AdMediationManager::HideBanner() {
  sdk().hideBanner(bannerID);
}

// Drops the result, so a caller that must react to a failure uses openStoreListing() instead.
void AdMediationManager::RateUs() {
  openStoreListing();
}

void AdMediationManager::MoreFun() {
  openMoreGames();
}

// storeHost must be a bare host, without scheme or trailing slash, because both are added here.
// False covers an unset host as well as a refused address; only the first is logged here.
bool AdMediationManager::openStoreListing() {
  if (storeHost.empty()) {
    log().error("Rate us has no store host set; nothing was opened");
    return false;
  }
  return app().openAddress("https://" + storeHost +
                           "/store/apps/details?id=" + app().packageIdentifier());
}

bool AdMediationManager::openMoreGames() {
  if (moreFun.empty()) {
    log().error("More games has no address set; nothing was opened");
    return false;
  }
  // Unlike storeHost, moreFun is passed on unchanged and so has to be a complete address.
  return app().openAddress(moreFun);
}

void AdMediationManager::ShowSplashAd() {
  platform::SplashAdSdk& splash = engine().system<platform::SplashAdSdk>();
  if (!splash.isSetUp()) {
    // The splash SDK reads its application id when it sets itself up, from whichever manager is
    // registered at that moment.
    splash.setAppIdSource([] {
      // The lambda captures nothing and looks the manager up when called, so it holds no pointer
      // to a manager that may be gone by then. Without a manager the id is empty.
      AdMediationManager* manager = Instance();
      return manager ? manager->splashAppID : std::string();
    });
  }
  splash.showSplash();
}

void AdMediationManager::OnInterstitialLoadedEvent(const std::string&, const platform::AdInfo&) {}

void AdMediationManager::OnInterstitialLoadFailedEvent(const std::string&,
                                                       const platform::AdError&) {
  // The delay is fixed and the tries are not counted: after three failures in a row, the fourth
  // request goes out at least 9 seconds after the first.
  schedule(&AdMediationManager::LoadInterstitial, kReloadDelaySeconds);
}

void AdMediationManager::OnInterstitialDisplayedEvent(const std::string&, const platform::AdInfo&) {
}

void AdMediationManager::OnInterstitialClickedEvent(const std::string&, const platform::AdInfo&) {}

void AdMediationManager::OnInterstitialHiddenEvent(const std::string&, const platform::AdInfo&) {
  LoadInterstitial();
}

void AdMediationManager::OnInterstitialAdFailedToDisplayEvent(const std::string&,
                                                              const platform::AdError&,
                                                              const platform::AdInfo&) {
  // An ad that could not be shown is replaced without the delay, which applies only to failed
  // loads.
  LoadInterstitial();
}

void AdMediationManager::OnRewardedAdLoadedEvent(const std::string&, const platform::AdInfo&) {}

void AdMediationManager::OnRewardedAdLoadFailedEvent(const std::string&, const platform::AdError&) {
  schedule(&AdMediationManager::LoadRewardedAd, kReloadDelaySeconds);
}

void AdMediationManager::OnRewardedAdDisplayedEvent(const std::string&, const platform::AdInfo&) {}

void AdMediationManager::OnRewardedAdClickedEvent(const std::string&, const platform::AdInfo&) {}

void AdMediationManager::OnRewardedAdRevenuePaidEvent(const std::string&, const platform::AdInfo&) {
}

// Closing the video only fetches the next one. It pays nothing, as the player may have left before
// earning the reward.
void AdMediationManager::OnRewardedAdHiddenEvent(const std::string&, const platform::AdInfo&) {
  LoadRewardedAd();
}

void AdMediationManager::OnRewardedAdFailedToDisplayEvent(const std::string&,
                                                          const platform::AdError&,
                                                          const platform::AdInfo&) {
  LoadRewardedAd();
}

// The one place that raises the reward signal, through this component's own engine and not
// whichever one is current.
void AdMediationManager::OnRewardedAdReceivedRewardEvent(const std::string&,
                                                         const platform::AdReward&,
                                                         const platform::AdInfo&) {
  // Whatever the network's label and amount, one earned reward is one notification.
  OnRewardedVideoCompleted(engine()).raise();
}

}  // namespace game
