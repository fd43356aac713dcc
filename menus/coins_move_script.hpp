#pragma once
// One flying coin of the coin overlay: hidden for a moment, then it flies straight to its target
// (the coin counter), bounces once on arrival and hides there.

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

class CoinsMoveScript : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> target;
  float speed = 1.0f;  // distance units per second
  bool check = false;  // flying
  float DelayTime = 0.5f;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  platform::Routine TimeDelay();
  platform::Routine ScaleTimeDelay();
  void showImage(bool on);

  bool arrived_ = false;
  bool targetReported_ = false;
};

}  // namespace game
