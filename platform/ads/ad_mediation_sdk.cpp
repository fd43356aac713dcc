#include "platform/ads/ad_mediation_sdk.hpp"

#include <algorithm>

#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"

namespace platform {

namespace {
constexpr double kEpsilon = 1e-9;
constexpr int kNoFill = 204;
constexpr int kNotReady = -24;
constexpr int kNotInitialized = -5;
}  // namespace

AdMediationSdk::AdMediationSdk(Engine& engine) : engine_(engine), random_(settings_.seed) {}

void AdMediationSdk::initialize() {
  ++initializeCount_;
  if (initialized_) return;
  initialized_ = true;
  random_.reseed(settings_.seed);
  // The key stays out of the log: it belongs to the account, not to the run.
  engine_.log().info(hasSdkKey() ? "Ad SDK initialised" : "Ad SDK initialised without a key");
}

void AdMediationSdk::after(double seconds, std::function<void()> deliver) {
  // The engine's unscaled clock has already moved on to this frame, whenever in the frame the
  // request comes, so every answer is timed from the frame that asked.
  pending_.push_back({engine_.time().unscaledTime() + std::max(0.0, seconds), std::move(deliver)});
}

bool AdMediationSdk::nextLoadSucceeds() {
  if (!script_.loads.empty()) {
    const bool ok = script_.loads.front();
    script_.loads.pop_front();
    return ok;
  }
  return random_.value() < settings_.fillRate;
}

ShowOutcome AdMediationSdk::nextOutcome() {
  if (!script_.shows.empty()) {
    const ShowOutcome o = script_.shows.front();
    script_.shows.pop_front();
    return o;
  }
  return settings_.outcome;
}

const AdMediationSdk::Unit* AdMediationSdk::findUnit(Format format, const std::string& id) const {
  auto it = units_.find({format, id});
  return it == units_.end() ? nullptr : &it->second;
}

void AdMediationSdk::load(Format format, const std::string& id) {
  Unit& u = unit(format, id);
  ++u.loadRequests;
  u.loading = true;
  const bool rewarded = format == Format::Rewarded;
  const bool ready = initialized_;
  after(settings_.loadSeconds, [this, format, id, rewarded, ready] {
    Unit& un = unit(format, id);
    un.loading = false;
    const AdInfo info{id, rewarded ? "rewarded" : "interstitial"};
    if (ready && nextLoadSucceeds()) {
      un.ready = true;
      (rewarded ? rewardedLoaded : interstitialLoaded).raise(id, info);
    } else {
      const AdError err = ready ? AdError{kNoFill, "No fill"}
                                : AdError{kNotInitialized, "The SDK is not initialised"};
      (rewarded ? rewardedLoadFailed : interstitialLoadFailed).raise(id, err);
    }
  });
}

void AdMediationSdk::show(Format format, const std::string& id) {
  Unit& u = unit(format, id);
  const bool rewarded = format == Format::Rewarded;
  const AdInfo info{id, rewarded ? "rewarded" : "interstitial"};
  auto& displayFailed = rewarded ? rewardedDisplayFailed : interstitialDisplayFailed;
  if (!u.ready || showing_) {
    after(0.0, [&displayFailed, id, info] {
      displayFailed.raise(id, AdError{kNotReady, "No ad is ready to show"}, info);
    });
    return;
  }
  u.ready = false;
  ++u.shows;
  const ShowOutcome outcome = nextOutcome();
  if (outcome == ShowOutcome::FailedToDisplay) {
    after(0.0, [&displayFailed, id, info] {
      displayFailed.raise(id, AdError{kNotReady, "The ad could not be displayed"}, info);
    });
    return;
  }
  showing_ = true;
  after(0.0, [this, rewarded, id, info] {
    (rewarded ? rewardedDisplayed : interstitialDisplayed).raise(id, info);
  });
  after(settings_.showSeconds, [this, rewarded, outcome, id, info] {
    if (rewarded && outcome == ShowOutcome::WatchedToEnd) {
      rewardedReceivedReward.raise(id, AdReward{"coins", settings_.rewardAmount}, info);
    }
    showing_ = false;
    (rewarded ? rewardedHidden : interstitialHidden).raise(id, info);
  });
}

void AdMediationSdk::loadInterstitial(const std::string& id) { load(Format::Interstitial, id); }
void AdMediationSdk::loadRewardedAd(const std::string& id) { load(Format::Rewarded, id); }

bool AdMediationSdk::isInterstitialReady(const std::string& id) const {
  const Unit* u = findUnit(Format::Interstitial, id);
  return u && u->ready && !showing_;
}

bool AdMediationSdk::isRewardedAdReady(const std::string& id) const {
  const Unit* u = findUnit(Format::Rewarded, id);
  return u && u->ready && !showing_;
}

void AdMediationSdk::showInterstitial(const std::string& id, const std::string&,
                                      const std::string&) {
  show(Format::Interstitial, id);
}

void AdMediationSdk::showRewardedAd(const std::string& id, const std::string&,
                                    const std::string&) {
  show(Format::Rewarded, id);
}

void AdMediationSdk::createBanner(const std::string& id, BannerPosition position) {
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
  if (it != banners_.end()) it->second.shown = false;
}

const BannerState* AdMediationSdk::banner(const std::string& id) const {
  auto it = banners_.find(id);
  return it == banners_.end() ? nullptr : &it->second;
}

int AdMediationSdk::loadRequests(const std::string& id) const {
  const Unit* a = findUnit(Format::Interstitial, id);
  const Unit* b = findUnit(Format::Rewarded, id);
  return (a ? a->loadRequests : 0) + (b ? b->loadRequests : 0);
}

int AdMediationSdk::shows(const std::string& id) const {
  const Unit* a = findUnit(Format::Interstitial, id);
  const Unit* b = findUnit(Format::Rewarded, id);
  return (a ? a->shows : 0) + (b ? b->shows : 0);
}

void AdMediationSdk::lateFrame() {
  const double now = engine_.time().unscaledTime();
  if (pending_.empty()) return;
  // Deliver what is due, in the order it was promised; what handlers promise now waits for a
  // later frame.
  std::vector<Pending> due;
  std::vector<Pending> later;
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const Pending& a, const Pending& b) { return a.due < b.due; });
  for (auto& p : pending_) {
    (p.due <= now + kEpsilon ? due : later).push_back(std::move(p));
  }
  pending_ = std::move(later);
  for (auto& p : due) p.deliver();
}

}  // namespace platform
