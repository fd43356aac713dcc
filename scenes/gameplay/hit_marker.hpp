#pragma once
// The mark round the crosshair each time a shot of the player's hits an enemy: a small white X
// for a hit on the body, a larger red X with a dot in its middle for a hit on the head, so the two
// differ in shape as well as colour. It shows for a moment of game time (a pause holds it) and
// gives way to the next hit's.

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
struct ShotHit;
}

namespace scenes {

class HitMarker : public platform::Component {
 public:
  enum class Mark { None, Body, Head };

  platform::Ref<platform::SceneObject> bodyMark;
  platform::Ref<platform::SceneObject> headMark;
  double holdSeconds = 0.25;

  Mark showing() const { return mark_; }

 protected:
  // Listens while the display is shown.
  void onEnable() override;
  void onUpdate() override;

 private:
  void hit(const platform::ShotHit& shot);
  void show(Mark mark);

  Mark mark_ = Mark::None;
  double until_ = 0.0;
};

}  // namespace scenes
