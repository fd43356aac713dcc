#pragma once
// The HUD's mini-map: where it sits on the canvas, which player it is centred on, and how each
// kind of marker looks. Every kind has a shape of its own (and some a letter), so the map reads
// the same to a player who cannot tell its colours apart. Plain geometry; UiRenderer draws it.

#include <string_view>

#include "platform/engine/math.hpp"
#include "platform/minimap/fwd.hpp"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace app {

// The disc on the right of the 1920×1080 canvas (y up), between the HUD's buttons at the top and
// its fire controls at the bottom, and the ground it covers.
inline constexpr platform::Vec2 kMinimapCentre{1730.0f, 720.0f};
inline constexpr float kMinimapRadius = 150.0f;       // canvas units
inline constexpr float kMinimapGroundRadius = 40.0f;  // metres from the player to the rim
inline constexpr float kMinimapBlipSize = 15.0f;      // half the width of a marker, canvas units

enum class BlipShape { Diamond, Circle, Square, Cross, Ring, Dot };

BlipShape blipShape(platform::MarkerKind kind);
// A letter drawn on the shape, or empty.
std::string_view blipLetter(platform::MarkerKind kind);
// Where a blip of the view is drawn, in canvas units.
platform::Vec2 blipCanvasPoint(platform::Vec2 viewPosition);

// The object the map is centred on: that of the first player marker on the map, else an object
// tagged "Player" while any marker is on the map; null when there is nothing to show (menus).
platform::SceneObject* minimapPlayer(platform::Engine& engine);

}  // namespace app
