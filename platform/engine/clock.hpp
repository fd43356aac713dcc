#pragma once
// The two clocks a routine or a scheduled call can run on: game time, which the time scale
// stretches and scale 0 freezes, and unscaled time, which runs on through a pause (fades, ad
// overlays).

#include <cstdint>

namespace platform {

enum class Clock : std::uint8_t { Game, Unscaled };

}  // namespace platform
