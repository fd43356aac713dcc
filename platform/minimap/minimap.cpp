/*
 * Keeps the run's list of marker references, filters it on each query, and removes markers across
 * a whole object hierarchy.
 */
#include "platform/minimap/minimap.hpp"

#include <algorithm>

#include "platform/engine/scene_object.hpp"
#include "platform/minimap/minimap_marker.hpp"

namespace platform {

void Minimap::add(MinimapMarker& marker) {
  // Adding a marker twice keeps its first place and makes no duplicate.
  if (std::none_of(markers_.begin(), markers_.end(),
                   [&](const Ref<MinimapMarker>& m) { return m.get() == &marker; }))
    markers_.emplace_back(marker);
}

void Minimap::drop(MinimapMarker& marker) {
  // References whose marker is already gone are swept out in the same pass.
  std::erase_if(markers_, [&](const Ref<MinimapMarker>& m) { return !m || m.get() == &marker; });
}

std::vector<MinimapMarker*> Minimap::markers() const {
  std::vector<MinimapMarker*> out;
  for (const auto& r : markers_) {
    MinimapMarker* m = r.get();
    if (!m || m->removed() || !m->isActiveAndEnabled() || m->object().isDestroying())
      continue;
    out.push_back(m);
  }
  return out;
}

int Minimap::removeMarkers(SceneObject& object) {
  int count = 0;
  std::vector<SceneObject*> open{&object};
  while (!open.empty()) {
    SceneObject* o = open.back();
    open.pop_back();
    for (MinimapMarker* m : o->getComponents<MinimapMarker>()) {
      // A marker already flagged as removed can still be attached; it is not removed or counted
      // again.
      if (!m->removed()) {
        m->remove();
        ++count;
      }
    }
    // The open list replaces recursion, so every descendant is visited at whatever depth.
    open.insert(open.end(), o->children().begin(), o->children().end());
  }
  return count;
}

}  // namespace platform
