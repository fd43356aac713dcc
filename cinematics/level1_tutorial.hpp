#pragma once
// The first mission's tutorial: its lines come one after another on the message panel, each after
// a two-second lead-in and spaced by DelayBetweenMessage. It runs once, from when its object is
// first shown.

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace game {

class Level1Tutorial : public platform::Component {
 public:
  // The lines, in the order they are shown.
  std::vector<std::string> message;
  // From showing one line to the lead-in of the next.
  float DelayBetweenMessage = 0.0f;
  platform::Ref<platform::SceneObject> RuntimeInst;

  void RuntimeInstructions(const std::string& Inst);
  // From its start until its last line is off the screen: lines are still to come, or the message
  // panel still shows one.
  bool explaining() const;

  const platform::OperationTable& operations() const override;

 protected:
  void onStart() override;

 private:
  platform::Routine TutorialInst();

  bool started_ = false;
  bool linesDone_ = false;
};

}  // namespace game
