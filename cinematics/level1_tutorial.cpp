/*
 * Types the tutorial's lines from one routine, started by onStart, while two flags let explaining
 * tell whether it is still going on.
 */
#include "cinematics/level1_tutorial.hpp"

#include <cmath>

#include "cinematics/message_panel.hpp"
#include "cinematics/scene_steps.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

namespace {
constexpr double kLeadInSeconds = 2.0;
}  // namespace

const platform::OperationTable& Level1Tutorial::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("RuntimeInstructions", &Level1Tutorial::RuntimeInstructions);
    return t;
  }();
  return table;
}

void Level1Tutorial::onStart() {
  started_ = true;
  startRoutine(TutorialInst());
}

// False before the start and while the object is hidden. After the last line it stays true until
// the panel is hidden too; with no panel, linesDone_ alone decides.
bool Level1Tutorial::explaining() const {
  if (!started_ || !object().activeInHierarchy())
    return false;
  return !linesDone_ || (RuntimeInst && RuntimeInst->activeInHierarchy());
}

void Level1Tutorial::RuntimeInstructions(const std::string& Inst) {
  showRuntimeMessage(*this, RuntimeInst, Inst);
}

platform::Routine Level1Tutorial::TutorialInst() {
  double spacing = sceneSeconds(DelayBetweenMessage);
  if (!std::isfinite(spacing) || spacing < 0.0) {
    log().error("Level1Tutorial.DelayBetweenMessage is " + std::to_string(DelayBetweenMessage) +
                "; the lines follow their lead-ins only");
    spacing = 0.0;
  }
  // The lines as they were when the tutorial started.
  const std::vector<std::string> lines = message;
  // With two lines and a spacing of 3 s, they show at 2 s and 7 s, and linesDone_ is set at 10 s;
  // an empty list sets it at once.
  for (const std::string& line : lines) {
    co_await platform::seconds(kLeadInSeconds);
    RuntimeInstructions(line);
    co_await platform::seconds(spacing);
  }
  linesDone_ = true;
}

}  // namespace game
