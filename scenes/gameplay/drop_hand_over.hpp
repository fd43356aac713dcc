#pragma once
// Who is on the battlefield during the helicopter intro and the drop: nobody. The player on the
// ground is put away when the scene starts (so nothing walks, shoots or is shot at while the
// skydiver falls) and comes back at the hand-over, standing where the body touched down and
// facing its way, in the very frame the body is put away, so the view passes straight from the
// dive camera to the player's. A skipped drop hands the player over where it stands: the
// mission's start point.

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace game {
class Parachut_system;
}

namespace scenes {

class DropHandOver : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> groundPlayer;
  // The chosen player's parachute, on its falling body (feet at the body's origin).
  platform::Ref<game::Parachut_system> chute;
  // The capsule's centre stands this far over the feet.
  float standHeight = 0.95f;

  bool handedOver() const { return handedOver_; }
  // The player back where it stands now (a skip); once handed over, nothing.
  void handOverAtStart();

 protected:
  void onStart() override;
  void onLateUpdate() override;

 private:
  void show();
  bool handedOver_ = false;
};

}  // namespace scenes
