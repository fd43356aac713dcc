#pragma once
// The game's one ad manager: it keeps an interstitial and a rewarded video loaded, shows them when
// a caller asks and one is ready, owns the banner, opens the store listing and the more-games
// page, asks for the splash ad, and tells the game through OnRewardedVideoCompleted that a
// rewarded video has paid out. The first scene that holds one makes it process-wide.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_types.hpp"
#include "platform/ads/fwd.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/signal.hpp"

namespace game {

// The completed-video notification: no arguments, raised once per earned reward.
using CompleteRewarded = platform::Signal<>;

class AdMediationManager : public platform::Component {
 public:
  // Settings, filled in by the scene; none of them ever reaches the log.
  std::string sdkKey;
  std::string moreFun;
  platform::BannerPosition bannerPosition = platform::BannerPosition::BottomCenter;
  std::string bannerID;
  std::string interstitialID;
  bool isRewardedUsed = true;
  std::string rewardedID;
  std::string splashAppID;
  // Host of the app store's web site, where RateUs opens the game's listing.
  std::string storeHost;

  // The registered manager. With none registered, the first one among the loaded scene objects
  // is registered and kept across scene loads; null when there is none at all.
  static AdMediationManager* Instance();
  // Lives for the whole run; subscribers connect their handler while they are enabled. A
  // component reaches it through its own engine.
  static CompleteRewarded& OnRewardedVideoCompleted();
  static CompleteRewarded& OnRewardedVideoCompleted(platform::Engine& engine);

  // Subscribes the handlers, loads the first ads and creates the banner. Runs once, at creation.
  void Initialiaze();
  void LoadInterstitial();
  void LoadRewardedAd();
  void ShowInterstitial();
  bool isRewardedAvailable();
  void ShowRewarded();
  void ShowBanner();
  void HideBanner();
  void RateUs();
  void MoreFun();
  // RateUs and MoreFun, telling whether the system took the address (false: tell the player).
  bool openStoreListing();
  bool openMoreGames();
  void ShowSplashAd();

  // What the ad SDK tells the manager. None of them looks at the details it is given.
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnInterstitialLoadFailedEvent(const std::string& adUnitId,
                                     const platform::AdError& errorInfo);
  void OnInterstitialDisplayedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnInterstitialClickedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnInterstitialHiddenEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId,
                                            const platform::AdError& errorInfo,
                                            const platform::AdInfo& adInfo);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const platform::AdError& errorInfo);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnRewardedAdHiddenEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                        const platform::AdError& errorInfo,
                                        const platform::AdInfo& adInfo);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId,
                                       const platform::AdReward& reward,
                                       const platform::AdInfo& adInfo);

  const platform::OperationTable& operations() const override;

 protected:
  void onCreate() override;

 private:
  platform::AdMediationSdk& sdk();
  bool initialized_ = false;
};

// The registered ad manager, or null after an error line saying that `request` was skipped.
// Callers in the game use it rather than Instance() so a scene set up without a manager says so
// in the log instead of failing.
AdMediationManager* adManagerFor(std::string_view request);

}  // namespace game
