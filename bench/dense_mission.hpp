#pragma once
// A mission at its busiest, shared by the window's benchmark and the headless one: the snowy
// battlefield with 200 enemy soldiers spread over it, the player standing at its landing spot,
// a line of HUD text and every enemy on the mini-map.

namespace platform {
class Engine;
}

namespace bench {

inline constexpr const char* kDenseMissionScene = "bench-mission";
inline constexpr int kDenseMissionEnemies = 200;

void buildDenseMission(platform::Engine& engine);

}  // namespace bench
