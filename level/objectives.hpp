#pragma once
// One step of a level, in the order the steps are done.

#include <string>

#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"

namespace game {

struct Objectives {
  // The step's target (a marker or trigger area), if it has one; shown only while the step is
  // current.
  platform::Ref<platform::SceneObject> finishPoint;
  // Shown in the instruction label while the step is current.
  std::string objectiveInstruction;
};

}  // namespace game
