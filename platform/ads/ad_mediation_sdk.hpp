#pragma once
// The ad-mediation SDK as the game sees it: a key, initialisation, fourteen notifications,
// load / ready / show of interstitials and rewarded videos by ad-unit id, and banners created at
// an anchor and shown or hidden by id. Behind it sits a simulated ad network. Notifications are
// always delivered on the main thread, from the frame loop, never from inside a call.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ads/ad_types.hpp"
#include "platform/ads/simulated_ad_network.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/signal.hpp"
#include "platform/engine/system_order.hpp"

namespace platform {

class AdMediationSdk : public EngineSystem {
 public:
  static constexpr int kHookOrder = system_order::kAds;
  explicit AdMediationSdk(Engine& engine);

  // Interstitial notifications.
  Signal<std::string, AdInfo> interstitialLoaded;
  Signal<std::string, AdError> interstitialLoadFailed;
  Signal<std::string, AdInfo> interstitialDisplayed;
  Signal<std::string, AdInfo> interstitialClicked;
  Signal<std::string, AdInfo> interstitialHidden;
  Signal<std::string, AdError, AdInfo> interstitialDisplayFailed;
  // Rewarded-video notifications.
  Signal<std::string, AdInfo> rewardedLoaded;
  Signal<std::string, AdError> rewardedLoadFailed;
  Signal<std::string, AdInfo> rewardedDisplayed;
  Signal<std::string, AdInfo> rewardedClicked;
  Signal<std::string, AdInfo> rewardedRevenuePaid;
  Signal<std::string, AdInfo> rewardedHidden;
  Signal<std::string, AdError, AdInfo> rewardedDisplayFailed;
  Signal<std::string, AdReward, AdInfo> rewardedReceivedReward;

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

  // The simulated network behind the SDK.
  SimulatedAdSettings& settings() { return settings_; }
  SimulatedAdScript& script() { return script_; }
  void reseed(std::uint64_t seed) { random_.reseed(seed); }
  // What the network has been asked so far, for tests and the log of a run.
  int loadRequests(const std::string& adUnitId) const;
  int shows(const std::string& adUnitId) const;
  // True while an ad covers the screen.
  bool isShowing() const { return showing_; }

  void lateFrame() override;

 private:
  enum class Format { Interstitial, Rewarded };
  struct Pending {
    double due;
    std::function<void()> deliver;
  };
  struct Unit {
    bool loading = false;
    bool ready = false;
    int loadRequests = 0;
    int shows = 0;
  };

  void load(Format format, const std::string& adUnitId);
  void show(Format format, const std::string& adUnitId);
  void after(double seconds, std::function<void()> deliver);
  bool nextLoadSucceeds();
  ShowOutcome nextOutcome();
  Unit& unit(Format format, const std::string& id) { return units_[{format, id}]; }
  const Unit* findUnit(Format format, const std::string& id) const;

  Engine& engine_;
  std::string sdkKey_;
  bool initialized_ = false;
  int initializeCount_ = 0;
  bool showing_ = false;
  SimulatedAdSettings settings_;
  SimulatedAdScript script_;
  Random random_;
  std::map<std::pair<Format, std::string>, Unit> units_;
  std::map<std::string, BannerState> banners_;
  std::vector<Pending> pending_;
};

}  // namespace platform
