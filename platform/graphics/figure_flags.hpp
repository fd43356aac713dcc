#pragma once
// How an animator's boolean parameters read as a soldier's activity: a parameter whose name holds
// one of a figure's words (walk, run, move, jump, fall, dive, shoot, fire, aim, attack, dead, die,
// death, handshake; any case) is a figure's flag. A screen fader's "FadeIN" is not, so its
// animator poses nothing.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/figure_activity.hpp"

namespace platform {

// The activity the set flags ask for, the strongest first (dead, then falling, aiming, shaking
// hands, running, walking), Stand when none is set; nullopt when no flag is a figure's at all.
std::optional<FigureActivity> figureActivityFromFlags(
    const std::vector<std::pair<std::string, bool>>& flags);

}  // namespace platform
