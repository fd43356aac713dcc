#pragma once
// The standard engine workload: N movers chase a circling player, each counting down a cooldown
// every frame and waiting 1 s of game time in a loop; 50 tweens repeat, each on its own object.
// The benchmark and the headless runner build the same scene, so their figures compare.

#include <string>

namespace platform {
class Engine;
}

namespace scenes {

inline constexpr const char* kBenchMoversScene = "bench-movers";
inline constexpr int kBenchTweens = 50;

void buildBenchMovers(platform::Engine& engine, int movers);

// Waits finished by every mover so far, to show the workload really ran.
long benchMoverWaits(platform::Engine& engine);

}  // namespace scenes
