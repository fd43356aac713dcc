#pragma once
// Covers the screen for a number of seconds and uncovers it again, through the "FadeIN" and
// "FadeOut" parameters of the animator on the same object; the animator's clips do the drawing.

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/graphics/fwd.hpp"

namespace game {

inline constexpr const char* kFadeInParameter = "FadeIN";
inline constexpr const char* kFadeOutParameter = "FadeOut";

class Fader : public platform::Component {
 public:
  // Covers now and uncovers `time` seconds of game time later. Each call runs its own wait: a
  // second call does not cut the first one short, so the earlier end uncovers first.
  void FadeMe(float time);

  const platform::OperationTable& operations() const override;

 private:
  platform::Routine CompleteFade(float time);
  // The animator on this object, or null after an error line naming `step`.
  platform::Animator* animator(const char* step);
};

// FadeMe(seconds) on the Fader of `fader`, the object a director keeps in its field "fader". A
// missing object or fader is one line naming `owner`'s field; the screen is then not faded.
void fadeScreen(const platform::Component& owner, const platform::Ref<platform::SceneObject>& fader,
                float seconds);

}  // namespace game
