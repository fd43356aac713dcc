#pragma once
// Aiming down the sights: while the aim control is held and the player is in control, the camera
// on the body's view narrows to the held gun's zoom (eased in and out), the look turns as much
// slower so that the aim keeps its feel, and a gun with a scope says its scope is up once the zoom
// has come most of the way in (a heads-up display draws the scope then). Sits on the player's
// body, beside its PlayerBody; the guns are in the Hands on the view.

#include "platform/engine/component.hpp"

namespace platform {

class Weapon;

class AimDownSights : public Component {
 public:
  // Seconds to zoom all the way in, or back out.
  float easeSeconds = 0.15f;

  // The aim control is held, with a gun in the hands, by a player in control.
  bool aiming() const { return aiming_; }
  // The magnification now (1 when not aiming).
  float zoom() const { return zoom_; }
  // Aiming with a gun that has a scope, zoomed at least most of the way in.
  bool scoped() const;

 protected:
  void onUpdate() override;

 private:
  Weapon* heldGun() const;

  bool aiming_ = false;
  float zoom_ = 1.0f;
  float target_ = 1.0f;
  bool scopeGun_ = false;
};

}  // namespace platform
