#include "cinematics/fader.hpp"

#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"

namespace game {

const platform::OperationTable& Fader::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("FadeMe", &Fader::FadeMe);
    return t;
  }();
  return table;
}

platform::Animator* Fader::animator(const char* step) {
  auto* found = object().getComponent<platform::Animator>();
  if (found == nullptr) {
    log().error("Fader on '" + object().name() + "' has no animator; " + step + " was not shown");
  }
  return found;
}

void Fader::FadeMe(float time) {
  platform::Animator* anim = animator("the fade");
  if (anim == nullptr)
    return;
  anim->setBool(kFadeInParameter, true);
  anim->setBool(kFadeOutParameter, false);
  startRoutine(CompleteFade(time));
}

platform::Routine Fader::CompleteFade(float time) {
  co_await platform::seconds(time);
  // Looked up again: the animator may have gone while the screen was covered.
  if (platform::Animator* anim = animator("the end of the fade")) {
    anim->setBool(kFadeInParameter, false);
    anim->setBool(kFadeOutParameter, true);
  }
}

}  // namespace game
