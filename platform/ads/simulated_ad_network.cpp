/*
 * Plays the part of an ad backend with routines that wait on unscaled time and then raise the
 * attached notifications. A load marks its unit ready, and a show uses that up, so each show needs
 * a load before it. Results come from the script queues first, then from the settings. One
 * showing_ flag covers both formats, so a single ad can be on screen at a time. attach() must come
 * before the first answer, because the routines use notifications_ without a check.
 */
#include "platform/ads/simulated_ad_network.hpp"

#include "platform/ads/ad_notifications.hpp"
#include "platform/engine/game_time.hpp"

namespace platform {

namespace {
constexpr int kNoFill = 204;
constexpr int kNotReady = -24;
constexpr int kNotInitialized = -5;

AdInfo infoOf(AdFormat format, const std::string& id) {
  return AdInfo{id, format == AdFormat::Rewarded ? "rewarded" : "interstitial"};
}
}  // namespace

// settings_ is declared ahead of random_, so the seed is already set when it is read here.
SimulatedAdNetwork::SimulatedAdNetwork(Engine& engine) : engine_(engine), random_(settings_.seed) {}

double SimulatedAdNetwork::now() const {
  return engine_.time().unscaledTime();
}

void SimulatedAdNetwork::initialize(const std::string&) {
  initialized_ = true;
  // Restarts the dice from the current setting, so a seed changed in settings() before this call
  // takes effect.
  random_.reseed(settings_.seed);
}

bool SimulatedAdNetwork::nextLoadSucceeds() {
  if (!script_.loads.empty()) {
    const bool ok = script_.loads.front();
    script_.loads.pop_front();
    return ok;
  }
  return random_.value() < settings_.fillRate;
}

ShowOutcome SimulatedAdNetwork::nextOutcome() {
  if (!script_.shows.empty()) {
    const ShowOutcome o = script_.shows.front();
    script_.shows.pop_front();
    return o;
  }
  return settings_.outcome;
}

// Looks up without inserting, unlike unit(), so queries do not add entries.
const SimulatedAdNetwork::Unit* SimulatedAdNetwork::findUnit(AdFormat format,
                                                             const std::string& id) const {
  auto it = units_.find({format, id});
  return it == units_.end() ? nullptr : &it->second;
}

void SimulatedAdNetwork::load(AdFormat format, const std::string& id) {
  Unit& u = unit(format, id);
  ++u.loadRequests;
  u.loading = true;
  // The initialised state is taken at request time: a load asked before initialize() fails even if
  // initialize() runs during the wait.
  startRoutine(answerLoad(format, id, initialized_), Clock::Unscaled);
}

// The answer comes `loadSeconds` after the frame that asked, whenever in the frame it asked.
Routine SimulatedAdNetwork::answerLoad(AdFormat format, std::string id, bool initialized) {
  co_await seconds(settings_.loadSeconds);
  Unit& u = unit(format, id);
  u.loading = false;
  const bool rewarded = format == AdFormat::Rewarded;
  // An uninitialised load stops at the first test, so it uses up neither a scripted result nor a
  // random draw.
  if (initialized && nextLoadSucceeds()) {
    // Set before the signal is raised, so a handler can show the ad at once.
    u.ready = true;
    (rewarded ? notifications_->rewardedLoaded : notifications_->interstitialLoaded)
        .raise(id, infoOf(format, id));
  } else {
    const AdError err = initialized ? AdError{kNoFill, "No fill"}
                                    : AdError{kNotInitialized, "The SDK is not initialised"};
    (rewarded ? notifications_->rewardedLoadFailed : notifications_->interstitialLoadFailed)
        .raise(id, err);
  }
}

bool SimulatedAdNetwork::isReady(AdFormat format, const std::string& id) const {
  const Unit* u = findUnit(format, id);
  return u && u->ready && !showing_;
}

void SimulatedAdNetwork::show(AdFormat format, const std::string& id) {
  Unit& u = unit(format, id);
  // When another ad is on screen, this unit keeps its ready flag and can be shown later.
  if (!u.ready || showing_) {
    startRoutine(failDisplay(format, id, "No ad is ready to show"), Clock::Unscaled);
    return;
  }
  // The loaded ad is spent and counted even if the outcome is a failed display.
  u.ready = false;
  ++u.shows;
  const ShowOutcome outcome = nextOutcome();
  if (outcome == ShowOutcome::FailedToDisplay) {
    startRoutine(failDisplay(format, id, "The ad could not be displayed"), Clock::Unscaled);
    return;
  }
  // Raised at the request and not at the displayed notification, so a second show in the same
  // frame fails.
  showing_ = true;
  startRoutine(playAd(format, id, outcome), Clock::Unscaled);
}

Routine SimulatedAdNetwork::failDisplay(AdFormat format, std::string id, std::string message) {
  // Waiting a frame keeps the failure from being raised inside the caller's show().
  co_await nextFrame();
  auto& failed = format == AdFormat::Rewarded ? notifications_->rewardedDisplayFailed
                                              : notifications_->interstitialDisplayFailed;
  failed.raise(id, AdError{kNotReady, message}, infoOf(format, id));
}

// An ad on screen: displayed on the next frame, closed `showSeconds` after it was asked for.
Routine SimulatedAdNetwork::playAd(AdFormat format, std::string id, ShowOutcome outcome) {
  // Fixing the end time first takes the frame wait out of the show time: asked at 10.0 with 3
  // seconds, displayed at 10.02, it waits 2.98 more and closes at 13.0.
  const double closesAt = now() + settings_.showSeconds;
  const bool rewarded = format == AdFormat::Rewarded;
  const AdInfo info = infoOf(format, id);
  co_await nextFrame();
  (rewarded ? notifications_->rewardedDisplayed : notifications_->interstitialDisplayed)
      .raise(id, info);
  co_await seconds(closesAt - now());
  if (rewarded && outcome == ShowOutcome::WatchedToEnd)
    notifications_->rewardedReceivedReward.raise(id, AdReward{"coins", settings_.rewardAmount},
                                                 info);
  // Cleared after the reward but before the hidden signal, so a hidden handler can show another
  // ready ad.
  showing_ = false;
  (rewarded ? notifications_->rewardedHidden : notifications_->interstitialHidden).raise(id, info);
}

int SimulatedAdNetwork::loadRequests(const std::string& id) const {
  const Unit* a = findUnit(AdFormat::Interstitial, id);
  const Unit* b = findUnit(AdFormat::Rewarded, id);
  return (a ? a->loadRequests : 0) + (b ? b->loadRequests : 0);
}

int SimulatedAdNetwork::shows(const std::string& id) const {
  const Unit* a = findUnit(AdFormat::Interstitial, id);
  const Unit* b = findUnit(AdFormat::Rewarded, id);
  return (a ? a->shows : 0) + (b ? b->shows : 0);
}

}  // namespace platform
