#pragma once
// What the autopilot is asked to play: where the campaign starts and how many missions.

#include <optional>

namespace app {

inline constexpr int kAutopilotModes = 5;
inline constexpr int kAutopilotLevels = 13;
inline constexpr int kMaxAutopilotMissions = 100'000;

struct AutopilotOptions {
  int mode = 1;   // 1 free, 2 simple, 3 killer (bombs), 4 hard, 5 expert
  int level = 1;  // 1 to 13
  // Missions to play; by default the rest of the campaign from the start mission on.
  std::optional<int> missions;
  // A mission, or a wait on a screen, that takes longer than this gives up: game seconds for a
  // mission, unscaled seconds for a screen.
  double missionSeconds = 900.0;
  double screenSeconds = 120.0;
};

// The missions a run plays: the asked number, or every mission from the start to the last.
inline int missionsToPlay(const AutopilotOptions& options) {
  if (options.missions)
    return *options.missions;
  return (kAutopilotModes - options.mode) * kAutopilotLevels + (kAutopilotLevels - options.level) +
         1;
}

}  // namespace app
