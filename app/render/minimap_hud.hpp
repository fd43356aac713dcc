#pragma once
// The HUD's mini-map: which player it is centred on, and how each kind of marker looks; it is
// drawn where the screen puts its MinimapDisplay. Every kind has a shape of its own (and some a
// letter), so the map reads the same to a player who cannot tell its colours apart. Plain
// geometry; UiRenderer draws it.

#include <string_view>

#include "platform/engine/math.hpp"
#include "platform/minimap/fwd.hpp"
#include "platform/ui/rect.hpp"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace app {

// A marker's half width, for a disc of kMinimapRadius; a disc of another size scales it.
inline constexpr float kMinimapRadius = 150.0f;   // canvas units
inline constexpr float kMinimapBlipSize = 15.0f;  // canvas units

enum class BlipShape { Diamond, Circle, Square, Cross, Ring, Dot };

BlipShape blipShape(platform::MarkerKind kind);
// A letter drawn on the shape, or empty.
std::string_view blipLetter(platform::MarkerKind kind);
// Where a blip of the view is drawn, in canvas units, on a map shown in `display` (the rect of its
// MinimapDisplay: the disc fills its shorter side, in the middle).
platform::Vec2 blipCanvasPoint(const platform::Rect& display, platform::Vec2 viewPosition);

// The object the map is centred on: that of the first player marker on the map, else an object
// tagged "Player" while any marker is on the map; null when there is nothing to show (menus).
platform::SceneObject* minimapPlayer(platform::Engine& engine);

}  // namespace app
