/*
 * Forwards interstitial and rewarded requests to one backend, found through network(), which falls
 * back to the simulated one on first use. The backend answers by raising the signals this object
 * inherits. Banners never reach the backend: their position and visibility live in a map here for
 * others to read.
 */
#include "platform/ads/ad_mediation_sdk.hpp"

#include "platform/ads/simulated_ad_network.hpp"
#include "platform/engine/log.hpp"

namespace platform {

AdMediationSdk::AdMediationSdk(Engine& engine) : engine_(engine) {}

void AdMediationSdk::setNetwork(AdNetwork& network) {
  // Plug a backend in before initialize(), since only the first initialize() call passes the key
  // on.
  network_ = &network;
  network_->attach(*this);
}

AdNetwork& AdMediationSdk::network() const {
  if (!network_) {
    // The simulated network unless a build plugged in another backend before the first request.
    auto& simulated = engine_.system<SimulatedAdNetwork>();
    // The notifications are this SDK's; only the network raises them.
    simulated.attach(const_cast<AdMediationSdk&>(*this));
    network_ = &simulated;
  }
  return *network_;
}

void AdMediationSdk::initialize() {
  // Counted ahead of the guard: three calls give a count of 3 but initialise the network once.
  ++initializeCount_;
  if (initialized_)
    return;
  initialized_ = true;
  network().initialize(sdkKey_);
  // The key stays out of the log: it belongs to the account, not to the run.
  engine_.log().info(hasSdkKey() ? "Ad SDK initialised" : "Ad SDK initialised without a key");
}

void AdMediationSdk::loadInterstitial(const std::string& id) {
  network().load(AdFormat::Interstitial, id);
}

void AdMediationSdk::loadRewardedAd(const std::string& id) {
  network().load(AdFormat::Rewarded, id);
}

bool AdMediationSdk::isInterstitialReady(const std::string& id) const {
  return network().isReady(AdFormat::Interstitial, id);
}

bool AdMediationSdk::isRewardedAdReady(const std::string& id) const {
  return network().isReady(AdFormat::Rewarded, id);
}

// The placement and custom data are accepted but not passed to the network.
void AdMediationSdk::showInterstitial(const std::string& id, const std::string&,
                                      const std::string&) {
  network().show(AdFormat::Interstitial, id);
}

void AdMediationSdk::showRewardedAd(const std::string& id, const std::string&, const std::string&) {
  network().show(AdFormat::Rewarded, id);
}

void AdMediationSdk::createBanner(const std::string& id, BannerPosition position) {
  // Creating an id again replaces its entry, so a banner that was showing becomes hidden at the
  // new position.
  banners_[id] = BannerState{position, false};
}

void AdMediationSdk::showBanner(const std::string& id) {
  auto it = banners_.find(id);
  if (it == banners_.end()) {
    engine_.log().error("A banner was shown before it was created");
    return;
  }
  it->second.shown = true;
}

void AdMediationSdk::hideBanner(const std::string& id) {
  auto it = banners_.find(id);
  if (it != banners_.end())
    it->second.shown = false;
}

// The pointer reads the live entry, so later show and hide calls are visible through it.
const BannerState* AdMediationSdk::banner(const std::string& id) const {
  auto it = banners_.find(id);
  return it == banners_.end() ? nullptr : &it->second;
}

}  // namespace platform
