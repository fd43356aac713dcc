#pragma once
// A mission at its busiest, the scene the benchmarks draw and step (the window's, the headless
// one's, the browser's): the snowy battlefield with 200 enemy soldiers spread over it, the player
// standing at its landing spot, a line of HUD text and every enemy on the mini-map. In the
// catalogue, so `--scene bench-mission` starts it in every build.

namespace platform {
class Engine;
}

namespace scenes {

inline constexpr const char* kDenseMissionScene = "bench-mission";
inline constexpr int kDenseMissionEnemies = 200;

void buildDenseMission(platform::Engine& engine);

}  // namespace scenes
