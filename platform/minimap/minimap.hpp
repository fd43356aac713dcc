#pragma once
// The mini-map of one run: every marker on the map, in the order they appeared. Game code
// removes an object's markers at once (a defused bomb) without waiting for the object to go.

#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class MinimapMarker;
class SceneObject;

class Minimap final : public EngineSystem {
 public:
  explicit Minimap(Engine&) {}

  // Markers on the map now: enabled, on active objects that are not being destroyed.
  std::vector<MinimapMarker*> markers() const;
  // Takes the markers of `object` and its children off the map at once, and destroys them.
  // Returns how many there were.
  int removeMarkers(SceneObject& object);

 private:
  friend class MinimapMarker;
  void add(MinimapMarker& marker);
  void drop(MinimapMarker& marker);

  std::vector<Ref<MinimapMarker>> markers_;
};

}  // namespace platform
