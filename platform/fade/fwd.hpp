#pragma once
// Forward declarations of the scene fade, for headers that only pass it around.

#include <cstdint>

namespace platform {

class SceneFade;
enum class FadePhase : std::uint8_t;

}  // namespace platform
