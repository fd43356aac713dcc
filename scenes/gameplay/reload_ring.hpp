#pragma once
// The ring round the crosshair while the gun in the hands reloads: its dots light one after
// another, clockwise from the top, as the gun's own reload time passes, and the ring goes once
// the rounds are in. Game time, so a pause holds it where it stands.

#include <vector>

#include "platform/engine/color.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/kit/fwd.hpp"
#include "platform/ui/fwd.hpp"

namespace scenes {

class ReloadRing : public platform::Component {
 public:
  std::vector<platform::Ref<platform::Weapon>> guns;  // every gun the player carries
  platform::Ref<platform::SceneObject> ring;          // shown while a reload is under way
  std::vector<platform::Ref<platform::Image>> dots;   // clockwise from the top
  platform::Color lit{1.0f, 0.86f, 0.35f, 0.95f};
  platform::Color unlit{1.0f, 1.0f, 1.0f, 0.22f};

  // How many dots are lit.
  int litDots() const { return lit_; }

 protected:
  void onUpdate() override;

 private:
  platform::Weapon* gunReloading() const;
  int lit_ = -1;
};

}  // namespace scenes
