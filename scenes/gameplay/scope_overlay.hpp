#pragma once
// The scope over the view while the player aims a gun that has one, with the crosshair hidden
// meanwhile (the scope has its own). Changes only when the scope comes up or goes down, so what
// else hides the crosshair (the mission's end) keeps it hidden.

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class AimDownSights;
}  // namespace platform

namespace scenes {

class ScopeOverlay : public platform::Component {
 public:
  platform::Ref<platform::AimDownSights> sights;
  platform::Ref<platform::SceneObject> scope;
  platform::Ref<platform::SceneObject> crosshair;

 protected:
  void onLateUpdate() override;

 private:
  bool up_ = false;
};

}  // namespace scenes
