/*
 * Turns minimap marker kinds into blip shapes and letters, places blips on the canvas, and finds
 * the object that stands for the player.
 */
#include "app/render/minimap_hud.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/minimap/minimap.hpp"
#include "platform/minimap/minimap_marker.hpp"

namespace app {

using platform::MarkerKind;

BlipShape blipShape(MarkerKind kind) {
  switch (kind) {
    case MarkerKind::Enemy:
      return BlipShape::Diamond;
    case MarkerKind::Ally:
      return BlipShape::Circle;
    case MarkerKind::Bomb:
      return BlipShape::Square;
    case MarkerKind::Pickup:
      return BlipShape::Cross;
    case MarkerKind::Objective:
      return BlipShape::Ring;
    // These share the plain dot, as would a value outside the cases.
    case MarkerKind::Player:
    case MarkerKind::Other:
      break;
  }
  return BlipShape::Dot;
}

std::string_view blipLetter(MarkerKind kind) {
  switch (kind) {
    case MarkerKind::Bomb:
      return "B";
    case MarkerKind::Objective:
      return "!";
    default:
      return {};
  }
}

// Scales by half the shorter side, so the view stays square: in a 200 by 100 display, (1, 0) lands
// 50 right of the centre.
platform::Vec2 blipCanvasPoint(const platform::Rect& display, platform::Vec2 viewPosition) {
  return display.center() + viewPosition * (std::min(display.width, display.height) / 2.0f);
}

platform::SceneObject* minimapPlayer(platform::Engine& engine) {
  auto* map = engine.findSystem<platform::Minimap>();
  if (!map)
    return nullptr;
  const auto markers = map->markers();
  // Without markers the result is null, even if an object is tagged "Player".
  if (markers.empty())
    return nullptr;
  // The first player marker wins; the tag is tried only when none has that kind.
  for (platform::MinimapMarker* m : markers) {
    if (m->kind == MarkerKind::Player)
      return &m->object();
  }
  return engine.findWithTag("Player");
}

}  // namespace app
