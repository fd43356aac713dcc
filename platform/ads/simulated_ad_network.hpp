#pragma once
// The simulated ad network, the ad SDK's backend in tests and headless runs: every figure is a
// setting and its dice are seeded, so a test can script each load and show exactly and a
// headless run is repeatable. Its answers are routines on unscaled time, so ads keep working
// while the game is paused.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "platform/ads/ad_network.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/system_order.hpp"

namespace platform {

enum class ShowOutcome {
  WatchedToEnd,     // displayed, then (rewarded) the reward, then closed
  ClosedEarly,      // displayed, then closed without a reward
  FailedToDisplay,  // a display-failed notification instead
};

struct SimulatedAdSettings {
  double fillRate = 1.0;     // chance that a load succeeds, 0 to 1
  double loadSeconds = 0.5;  // unscaled time from a load request to its notification
  double showSeconds = 3.0;  // unscaled time an ad stays on screen
  ShowOutcome outcome = ShowOutcome::WatchedToEnd;
  int rewardAmount = 1;
  std::uint64_t seed = 7;
};

// Scripted results, used before the fill rate and the default outcome: each load or show takes
// the next one in line.
struct SimulatedAdScript {
  std::deque<bool> loads;
  std::deque<ShowOutcome> shows;
};

class SimulatedAdNetwork : public EngineSystem, public AdNetwork {
 public:
  static constexpr int kHookOrder = system_order::kAds;
  explicit SimulatedAdNetwork(Engine& engine);

  SimulatedAdSettings& settings() { return settings_; }
  SimulatedAdScript& script() { return script_; }
  void reseed(std::uint64_t seed) { random_.reseed(seed); }
  // What the network has been asked so far, for tests and the log of a run.
  int loadRequests(const std::string& adUnitId) const;
  int shows(const std::string& adUnitId) const;

  void attach(AdNotifications& notifications) override { notifications_ = &notifications; }
  void initialize(const std::string& sdkKey) override;
  void load(AdFormat format, const std::string& adUnitId) override;
  bool isReady(AdFormat format, const std::string& adUnitId) const override;
  void show(AdFormat format, const std::string& adUnitId) override;
  bool isShowing() const override { return showing_; }

 private:
  struct Unit {
    bool loading = false;
    bool ready = false;
    int loadRequests = 0;
    int shows = 0;
  };

  Routine answerLoad(AdFormat format, std::string adUnitId, bool initialized);
  Routine playAd(AdFormat format, std::string adUnitId, ShowOutcome outcome);
  Routine failDisplay(AdFormat format, std::string adUnitId, std::string message);
  bool nextLoadSucceeds();
  ShowOutcome nextOutcome();
  double now() const;
  Unit& unit(AdFormat format, const std::string& id) { return units_[{format, id}]; }
  const Unit* findUnit(AdFormat format, const std::string& id) const;

  Engine& engine_;
  AdNotifications* notifications_ = nullptr;
  bool initialized_ = false;
  bool showing_ = false;
  SimulatedAdSettings settings_;
  SimulatedAdScript script_;
  Random random_;
  std::map<std::pair<AdFormat, std::string>, Unit> units_;
};

}  // namespace platform
