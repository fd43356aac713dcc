#pragma once
// The gameplay scene "GamePlay": one mission of the chosen mode and level, from the helicopter
// intro and the drop to the fight and its ending panels. The battlefield of the mode is its own
// scene, which the mission manager loads on top of this one.

#include <string_view>

#include "platform/engine/fwd.hpp"

namespace scenes {

inline constexpr std::string_view kGamePlayScene = "GamePlay";

// Builds the mission the run state and the stored mode number chose.
void buildGamePlay(platform::Engine& engine);

// Registers "GamePlay" at the build index of its scene value.
void registerGamePlay(platform::Engine& engine);

}  // namespace scenes
