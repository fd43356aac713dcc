#pragma once
// The arrow round the crosshair that points to where the last harm came from: a red chevron on a
// ring, ahead at the top, behind at the bottom. It keeps pointing at the place of the hit while
// the player turns, and fades out of the way after a moment of game time. Harm without a
// direction (hunger, a hit from where the player stands) shows no arrow.

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace platform {
struct PlayerHurt;
class LayoutRect;
}  // namespace platform

namespace scenes {

class DamageArrow : public platform::Component {
 public:
  // Whose facing the arrow turns with: the player on the ground.
  platform::Ref<platform::SceneObject> player;
  // Shown while the arrow is up; its pieces are laid round `centre` (canvas units).
  platform::Ref<platform::SceneObject> arrow;
  std::vector<platform::Ref<platform::LayoutRect>> pieces;  // the tip first, then pairs outwards
  platform::Vec2 centre{960.0f, 540.0f};
  float radius = 190.0f;
  double holdSeconds = 1.5;

  bool showing() const { return showing_; }
  // Degrees clockwise from straight ahead to the last harm's source, as the player faces now.
  float bearing() const;
  // Where the tip of the arrow stands on the canvas.
  platform::Vec2 tip() const;

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  void hurt(const platform::PlayerHurt& harm);
  void place();
  void setShown(bool on);

  bool showing_ = false;
  platform::Vec3 from_{0.0f};
  double until_ = 0.0;
};

// The canvas point `distance` units from `centre` at `bearingDegrees` clockwise from up.
platform::Vec2 onRing(platform::Vec2 centre, float distance, float bearingDegrees);

}  // namespace scenes
