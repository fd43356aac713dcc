#pragma once
// Gathers the mission's first soldiers into a squad: the battlefield keeps a squad setter on a
// hidden post, and once `size` soldiers of the spawner stand on the field (the first to come out
// leads), the muster names them to the setter and shows the post, whose creation hands the
// captain its followers. The soldiers come from the spawner of the gameplay scene underneath, so
// the squad is made of the enemies the mission counts.

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace game {
class SquadMemberSetter;
}

namespace scenes {

class SquadMuster : public platform::Component {
 public:
  // Hidden until the squad is named; carries the setter.
  platform::Ref<platform::SceneObject> post;
  platform::Ref<game::SquadMemberSetter> setter;
  // The captain and its followers.
  int size = 3;

  bool mustered() const { return mustered_; }

 protected:
  void onUpdate() override;

 private:
  bool mustered_ = false;
};

}  // namespace scenes
