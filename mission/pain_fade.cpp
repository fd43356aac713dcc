/*
 * Switches the pain overlay object on and leaves switching it off to a scheduled call of
 * DelayFunction(), which is also reachable by name through the operation table.
 */
#include "mission/pain_fade.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/operations.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

namespace {
constexpr double kPainShownSeconds = 1.0;
}

const platform::OperationTable& PainFade::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("FadeImageFunction", &PainFade::FadeImageFunction)
        .add("DelayFunction", &PainFade::DelayFunction);
    return t;
  }();
  return table;
}

void PainFade::FadeImageFunction() {
  if (!painFadeObj) {
    log().error("PainFade.painFadeObj is not set; the pain overlay is not shown");
    return;
  }
  painFadeObj->setActive(true);
  schedule(&PainFade::DelayFunction, kPainShownSeconds);
}

void PainFade::DelayFunction() {
  // Checked again because this runs later than the showing, when the reference may no longer hold
  // an object.
  if (painFadeObj)
    painFadeObj->setActive(false);
}

}  // namespace game
