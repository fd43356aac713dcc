#pragma once
// Takes a dead body out of the level two seconds after it appears: its own object, or the
// object named in parentObj when IsParent is set (a body that is part of a larger tree).

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace game {

class RemoveBody : public platform::Component {
 public:
  float startTime = 0.0f;     // carried; nothing reads it
  float bodyStayTime = 5.0f;  // carried; the body always goes after two seconds
  bool IsParent = false;
  platform::Ref<platform::SceneObject> parentObj;
  platform::Ref<platform::SceneObject> GunPickup;  // carried; nothing reads it

 protected:
  void onStart() override;

 private:
  platform::Routine DelayInDestroyObj();
};

}  // namespace game
