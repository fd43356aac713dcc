#pragma once
// How the simulated ad network behaves: every figure is a setting, and its dice are seeded, so a
// test can script each load and show exactly and a headless run is repeatable.

#include <cstdint>
#include <deque>

namespace platform {

enum class ShowOutcome {
  WatchedToEnd,     // displayed, then (rewarded) the reward, then closed
  ClosedEarly,      // displayed, then closed without a reward
  FailedToDisplay,  // a display-failed notification instead
};

struct SimulatedAdSettings {
  double fillRate = 1.0;          // chance that a load succeeds, 0 to 1
  double loadSeconds = 0.5;       // unscaled time from a load request to its notification
  double showSeconds = 3.0;       // unscaled time an ad stays on screen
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

}  // namespace platform
