#pragma once
// What the autopilot is asked to play: where the campaign starts, how many missions, and with
// which pilot's eyes and hands.

#include <optional>
#include <string>

#include "app/autopilot/pilot_profile.hpp"

namespace app {

inline constexpr int kAutopilotModes = 5;
inline constexpr int kAutopilotLevels = 13;
inline constexpr int kMaxAutopilotMissions = 100'000;

struct AutopilotOptions {
  int mode = 1;   // 1 free, 2 simple, 3 killer (bombs), 4 hard, 5 expert
  int level = 1;  // 1 to 13
  // Missions to play, lost ones included. By default the campaign from the start mission to the
  // last one of the last mode, a lost mission replayed at most four times.
  std::optional<int> missions;
  // The fight's profile by name (pilotProfile): "perfect" or "human".
  std::string pilot{kPerfectPilot};
  // A mission, or a wait on a screen, that takes longer than this gives up: game seconds for a
  // mission, unscaled seconds for a screen.
  double missionSeconds = 900.0;
  double screenSeconds = 120.0;
};

}  // namespace app
