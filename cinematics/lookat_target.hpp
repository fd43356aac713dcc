#pragma once
// Scene decoration that turns its object every frame to face one target.

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace game {

class LOOKAT : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> lookTarget;

 protected:
  void onUpdate() override;

 private:
  bool reported_ = false;
};

}  // namespace game
