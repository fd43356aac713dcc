#pragma once
// Forward declarations of the mini-map, for headers that only pass these types around.

namespace platform {
enum class MarkerKind;
class MinimapMarker;
class Minimap;
struct MinimapBlip;
struct MinimapView;
}  // namespace platform
