#pragma once
// When things first happen in a run: watches looked at once before the first frame and then after
// every frame, each giving the time on the fixture's clock at which it first held.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"

namespace platform::test {

// Something a player or the log would see, watched frame by frame.
struct Watch {
  std::string name;
  std::function<bool()> holds;
};

// Runs frames of `engine` until `now()` reaches `until` and gives, for each watch, the time at
// which it first held (-1 if it never did). `eachFrame` runs after each frame, before the look.
// With `stopWhenFrozen`, the run ends once the time scale is 0 (no more game time would pass).
inline std::map<std::string, double> firstTimes(Engine& engine, const std::vector<Watch>& watches,
                                                double until, const std::function<double()>& now,
                                                const std::function<void(double)>& eachFrame,
                                                bool stopWhenFrozen) {
  constexpr std::uint64_t kFrameLimit = 100000;
  std::map<std::string, double> first;
  auto look = [&] {
    const double t = now();
    for (const Watch& w : watches) {
      if (!first.contains(w.name) && w.holds())
        first[w.name] = t;
    }
  };
  look();
  std::uint64_t frames = 0;
  while (now() < until - 1e-9) {
    if (++frames > kFrameLimit) {
      ADD_FAILURE() << "the clock stopped short of " << until << " s";
      break;
    }
    engine.runFrame();
    if (eachFrame)
      eachFrame(now());
    look();
    if (stopWhenFrozen && engine.time().scale() == 0.0f)
      break;
  }
  for (const Watch& w : watches)
    first.try_emplace(w.name, -1.0);
  return first;
}

}  // namespace platform::test
