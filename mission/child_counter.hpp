#pragma once
// The mission's win check, on the spawner's object: once enabled, every frame in which that
// object has no children left it reports the mission as won. Scene builders add it disabled; the
// spawner enables it a few seconds into the mission.

#include "platform/engine/component.hpp"

namespace game {

class ChildCounter : public platform::Component {
 protected:
  void onUpdate() override;

 private:
  bool reported_ = false;
};

}  // namespace game
