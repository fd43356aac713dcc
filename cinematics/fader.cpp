/*
 * Switches two opposite animator flags: FadeMe sets them to cover the screen and starts a routine
 * that reverses them after the wait. Directors come in through fadeScreen, which finds the Fader
 * on their object.
 */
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

// Without an animator no wait is started, so a failed fade gives one error line and not a second
// at its end.
void Fader::FadeMe(float time) {
  platform::Animator* anim = animator("the fade");
  if (anim == nullptr)
    return;
  anim->setBool(kFadeInParameter, true);
  anim->setBool(kFadeOutParameter, false);
  startRoutine(CompleteFade(time));
}

// The flags are the reverse of those in FadeMe; both must change together, so that just one is
// true at a time.
platform::Routine Fader::CompleteFade(float time) {
  co_await platform::seconds(time);
  // Looked up again: the animator may have gone while the screen was covered.
  if (platform::Animator* anim = animator("the end of the fade")) {
    anim->setBool(kFadeInParameter, false);
    anim->setBool(kFadeOutParameter, true);
  }
}

// Returns as soon as the fade has begun, so callers time their own next steps. The wait to uncover
// runs on the Fader, not on the owner, which is used only for error lines.
void fadeScreen(const platform::Component& owner, const platform::Ref<platform::SceneObject>& fader,
                float seconds) {
  if (!fader) {
    owner.log().error(owner.typeName() + ".fader is not set; the screen was not faded");
    return;
  }
  auto* fade = fader->getComponent<Fader>();
  if (fade == nullptr) {
    owner.log().error(owner.typeName() + ".fader '" + fader->name() +
                      "' has no Fader; the screen was not faded");
    return;
  }
  fade->FadeMe(seconds);
}

}  // namespace game
