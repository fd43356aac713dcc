#pragma once
// What the mini-map shows this frame, ready for the front end to draw: the markers around the
// player, turned so that the player's heading points up, within the map's radius.

#include <string>
#include <vector>

#include "platform/engine/color.hpp"
#include "platform/engine/math.hpp"
#include "platform/minimap/minimap_marker.hpp"

namespace platform {

class Minimap;
class SceneObject;

struct MinimapBlip {
  MarkerKind kind = MarkerKind::Other;
  std::string icon;
  Color colour = kColorWhite;
  // On the map's disc: (0, 0) is the player, (0, 1) straight ahead at the radius, (1, 0) the
  // radius to the right.
  Vec2 position{0.0f};
  // True distance on the ground, in metres.
  float distance = 0.0f;
  // Further than the radius and drawn at the rim.
  bool pinned = false;
};

struct MinimapView {
  float radius = 0.0f;
  float heading = 0.0f;  // degrees, the player's yaw
  std::vector<MinimapBlip> blips;
};

// The map around `centre`, with `headingDegrees` the yaw (about y, 0 = +z) that points up.
MinimapView buildMinimapView(const Minimap& map, Vec3 centre, float headingDegrees, float radius);
// The map around `player`, turned by its facing; its own markers are left out.
MinimapView buildMinimapView(const Minimap& map, const SceneObject& player, float radius);

}  // namespace platform
