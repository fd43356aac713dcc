#pragma once
// The mission's black curtain: the fader's animator says whether the screen is being covered
// ("FadeIN") or uncovered ("FadeOut"), as an animation clip would read it; this eases the
// picture's opacity towards that, so every front end shows the fade the same way.

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace scenes {

class FadeCurtain : public platform::Component {
 public:
  platform::Ref<platform::Image> curtain;
  float secondsToCover = 0.5f;

  float opacity() const { return opacity_; }

 protected:
  void onUpdate() override;

 private:
  float opacity_ = 0.0f;
};

}  // namespace scenes
