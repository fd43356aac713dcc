#pragma once
// A cutscene's own animation track: from its start it calls operations of a target component by
// name at set times, as keyframe events of an animation would. The story cutscene's track calls
// SwitchCamera with 1, 2 and 3.

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/operations.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace game {

struct CutsceneEvent {
  // Seconds of game time from the start of the track.
  double at = 0.0;
  std::string operation;
  platform::OpArg argument;
};

class CutsceneTimeline : public platform::Component {
 public:
  platform::Ref<platform::Component> target;
  // Played in time order; events at the same time in the order given.
  std::vector<CutsceneEvent> events;

 protected:
  void onStart() override;

 private:
  platform::Routine play();
};

}  // namespace game
