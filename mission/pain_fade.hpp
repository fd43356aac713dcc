#pragma once
// The red flash over the screen when the player is hurt: shown at each hurt, hidden a second
// after by a scheduled call. A second hurt within that second schedules another hide, so the
// first call still hides it one second after the first hurt.

#include "platform/engine/color.hpp"
#include "platform/engine/ref.hpp"
#include "platform/kit/pain_overlay.hpp"

namespace game {

class PainFade : public platform::PainOverlay {
 public:
  platform::Ref<platform::SceneObject> painFadeObj;
  platform::Color TempColor;  // carried; nothing reads it

  void FadeImageFunction();
  void DelayFunction();
  void showPain() override { FadeImageFunction(); }

  const platform::OperationTable& operations() const override;
};

}  // namespace game
