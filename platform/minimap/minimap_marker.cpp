/*
 * Puts a marker on the Minimap system's list when it is enabled and takes it off when it is
 * disabled or removed; removed_ makes removal final.
 */
#include "platform/minimap/minimap_marker.hpp"

#include "platform/engine/engine.hpp"
#include "platform/minimap/minimap.hpp"

namespace platform {

const char* toString(MarkerKind kind) {
  switch (kind) {
    case MarkerKind::Player:
      return "Player";
    case MarkerKind::Enemy:
      return "Enemy";
    case MarkerKind::Ally:
      return "Ally";
    case MarkerKind::Bomb:
      return "Bomb";
    case MarkerKind::Pickup:
      return "Pickup";
    case MarkerKind::Objective:
      return "Objective";
    case MarkerKind::Other:
      return "Other";
  }
  return "?";
}

void MinimapMarker::remove() {
  if (removed_)
    return;
  removed_ = true;
  engine().system<Minimap>().drop(*this);
  engine().destroy(*this);
}

void MinimapMarker::onEnable() {
  // A removed marker that is enabled again before it is destroyed stays off the map.
  if (!removed_)
    engine().system<Minimap>().add(*this);
}

void MinimapMarker::onDisable() {
  if (auto* map = engine().findSystem<Minimap>())
    map->drop(*this);
}

}  // namespace platform
