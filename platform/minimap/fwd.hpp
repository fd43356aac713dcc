#pragma once
// Forward declarations of the mini-map, for headers that only pass these types around.

#include <cstdint>

namespace platform {
enum class MarkerKind : std::uint8_t;
class MinimapMarker;
class Minimap;
struct MinimapBlip;
struct MinimapView;
}  // namespace platform
