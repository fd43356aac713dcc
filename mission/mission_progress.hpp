#pragma once
// What the mission being played has come to, read-only: whether it is over and how, and the kills
// and head shots its counters and panels show. It is for what watches a run from outside (the
// autopilot, tools), which reads this instead of the mission manager's own fields.

#include <optional>

namespace game {

struct MissionProgress {
  // The fight is done, won or lost; the panels' sequences may still be playing.
  bool over = false;
  // The won ending took effect: the win was reported before any death.
  bool won = false;
  int kills = 0;
  int headShots = 0;
};

// The registered mission manager's progress; none while there is no mission.
std::optional<MissionProgress> missionProgress();

}  // namespace game
