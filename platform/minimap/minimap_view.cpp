/*
 * Turns the map's markers into blips relative to a centre and heading. Both public overloads feed
 * one builder, which rotates each ground offset into the heading's frame, divides it by the
 * radius, and then keeps, pins or skips it.
 */
#include "platform/minimap/minimap_view.hpp"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/engine/scene_object.hpp"
#include "platform/minimap/minimap.hpp"

namespace platform {

namespace {

MinimapView build(const Minimap& map, Vec3 centre, float heading, float radius,
                  const SceneObject* skip) {
  MinimapView view;
  view.radius = radius;
  view.heading = heading;
  // Negated so that a NaN radius also gives an empty view; the division below needs a positive
  // radius.
  if (!(radius > 0.0f))
    return view;
  // The player's forward and right on the ground, for a yaw of `heading`.
  const float yaw = glm::radians(heading);
  const Vec2 ahead(std::sin(yaw), std::cos(yaw));
  const Vec2 right(std::cos(yaw), -std::sin(yaw));
  for (const MinimapMarker* m : map.markers()) {
    const SceneObject& o = m->object();
    if (skip && (&o == skip || o.isChildOf(*skip)))
      continue;
    const Vec3 d3 = o.position() - centre;
    const Vec2 d(d3.x, d3.z);
    const float dist = glm::length(d);
    Vec2 p(glm::dot(d, right), glm::dot(d, ahead));
    p /= radius;
    MinimapBlip blip{m->kind, m->icon, m->colour, p, dist, false};
    if (dist > radius) {
      if (!m->pinToEdge)
        continue;
      // Here p is longer than 1, so the division is sound: 30 ahead with radius 10 gives (0, 3),
      // pinned at (0, 1).
      blip.position = p / glm::length(p);
      blip.pinned = true;
    }
    view.blips.push_back(std::move(blip));
  }
  return view;
}

}  // namespace

MinimapView buildMinimapView(const Minimap& map, Vec3 centre, float headingDegrees, float radius) {
  return build(map, centre, headingDegrees, radius, nullptr);
}

MinimapView buildMinimapView(const Minimap& map, const SceneObject& player, float radius) {
  const Vec3 f = player.forward();
  // Facing straight up or down leaves no ground direction, so the heading falls back to 0.
  const float heading = (f.x == 0.0f && f.z == 0.0f) ? 0.0f : glm::degrees(std::atan2(f.x, f.z));
  return build(map, player.position(), heading, radius, &player);
}

}  // namespace platform
