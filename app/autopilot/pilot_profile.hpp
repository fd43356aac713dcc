#pragma once
// How the autopilot's hands and eyes work in a fight. The perfect pilot sees every enemy whose
// chest a ray reaches, whichever way it faces, turns on its mark at once and at up to 25° a frame
// and puts the sights exactly on it: it shows that a mission can be won. The human pilot plays
// through the same controls with a person's limits, so it says whether a person can win:
//
//   reaction   0.25 s from an enemy coming into view (or a new one becoming the mark) to the
//              first turn towards it; a mark out of sight for less than half a second is still
//              known when it shows again
//   view       it notices only enemies within 45° of where it looks (a 16:9 screen at the game's
//              60° of height shows about 92° across); the others it knows from the mini-map and
//              turns to the nearest one within reach of their sight
//   turning    at most 300° a second, easing in: each frame closes the share 1 - e^(-dt / 0.1 s)
//              of what is left, so a 40° turn settles within the 2.5° it fires at in about 0.3 s
//   aim error  where the sights settle wanders around the middle of the mark's chest, each way
//              (yaw and pitch) a normal spread of 1.2° that drifts with a time constant of 0.5 s
//              and is drawn afresh for every new mark; it fires once the sights sit within 2.5°
//              of where it believes the mark is, so the error goes into the shots
//
// A human pilot's chances come from its own generator, seeded with the run's seed, never from the
// engine's random source: a recorded run still replays, without the bot, to the same log.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct PilotProfile {
  std::string_view name;
  // Every limit off: the perfect pilot.
  bool limited = false;
  double reactionSeconds = 0.0;
  double recallSeconds = 0.0;
  float viewHalfAngle = 180.0f;  // degrees either side of the view's heading
  float turnRate = 0.0f;         // degrees a second at most (limited pilots)
  float turnEaseSeconds = 0.0f;  // the time constant of the easing in
  float aimError = 0.0f;         // degrees, the normal spread each way
  float aimDriftSeconds = 0.0f;  // the time constant of its wander
  bool aimsAtHead = true;        // the perfect pilot's mark is just under the head
};

inline constexpr std::string_view kPerfectPilot = "perfect";
inline constexpr std::string_view kHumanPilot = "human";

// The profiles --pilot chooses from (header-only: the command line checks the name).
inline constexpr std::array kPilotProfiles = {
    PilotProfile{.name = kPerfectPilot},
    PilotProfile{
        .name = kHumanPilot,
        .limited = true,
        .reactionSeconds = 0.25,
        .recallSeconds = 0.5,
        .viewHalfAngle = 45.0f,
        .turnRate = 300.0f,
        .turnEaseSeconds = 0.1f,
        .aimError = 1.2f,
        .aimDriftSeconds = 0.5f,
        .aimsAtHead = false,
    },
};

// "perfect, human": the names --pilot takes.
inline std::string pilotNames() {
  std::string names;
  for (const PilotProfile& p : kPilotProfiles) {
    if (!names.empty())
      names += ", ";
    names += p.name;
  }
  return names;
}

// The profile of that name, or none.
inline std::optional<PilotProfile> pilotProfile(std::string_view name) {
  for (const PilotProfile& p : kPilotProfiles) {
    if (p.name == name)
      return p;
  }
  return std::nullopt;
}

}  // namespace app
