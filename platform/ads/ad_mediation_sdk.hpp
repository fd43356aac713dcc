#pragma once
// The ad-mediation SDK as the game sees it: a key, initialisation, fourteen notifications,
// load / ready / show of interstitials and rewarded videos by ad-unit id, and banners created at
// an anchor and shown or hidden by id. Requests go to a backend (`AdNetwork`): the simulated
// network unless another one is plugged in. Notifications are always delivered on the main
// thread, from the frame loop, never from inside a call.

#include <map>
#include <string>

#include "platform/ads/ad_network.hpp"
#include "platform/ads/ad_notifications.hpp"
#include "platform/ads/ad_types.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/system_order.hpp"

namespace platform {

class AdMediationSdk : public EngineSystem, public AdNotifications {
 public:
  static constexpr int kHookOrder = system_order::kAds;
  explicit AdMediationSdk(Engine& engine);

  // Plugs in the backend (it must live as long as the engine); the simulated network until then.
  void setNetwork(AdNetwork& network);

  // The key is kept for the network and never written to the log.
  void setSdkKey(std::string key) { sdkKey_ = std::move(key); }
  bool hasSdkKey() const { return !sdkKey_.empty(); }
  void initialize();
  bool isInitialized() const { return initialized_; }
  int initializeCount() const { return initializeCount_; }

  void loadInterstitial(const std::string& adUnitId);
  bool isInterstitialReady(const std::string& adUnitId) const;
  void showInterstitial(const std::string& adUnitId, const std::string& placement = {},
                        const std::string& customData = {});
  void loadRewardedAd(const std::string& adUnitId);
  bool isRewardedAdReady(const std::string& adUnitId) const;
  void showRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                      const std::string& customData = {});

  void createBanner(const std::string& adUnitId, BannerPosition position);
  void showBanner(const std::string& adUnitId);
  void hideBanner(const std::string& adUnitId);
  // Null when no banner of that id was created. The front end draws what it says.
  const BannerState* banner(const std::string& adUnitId) const;

  // True while an ad covers the screen.
  bool isShowing() const { return network().isShowing(); }

 private:
  AdNetwork& network() const;

  Engine& engine_;
  // Made on the first request when no backend was plugged in, so it is filled in lazily.
  mutable AdNetwork* network_ = nullptr;
  std::string sdkKey_;
  bool initialized_ = false;
  int initializeCount_ = 0;
  std::map<std::string, BannerState> banners_;
};

}  // namespace platform
