#pragma once
// A button: pressing it runs its click notification (callbacks and bindings by name, in order),
// then plays its click sound.

#include <string>

#include "platform/audio/fwd.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/notification.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/theme.hpp"

namespace platform {

class Button : public Selectable {
 public:
  Notification<>& onClick() { return onClick_; }
  const Notification<>& onClick() const { return onClick_; }
  std::string_view boundOperation() const override { return onClick_.firstOperation(); }

  // Presses the button as a player would: nothing happens (and false comes back) unless it is
  // interactable. The sound comes after the bindings, so a binding that hushes the game's sound
  // still lets the click be heard.
  bool press();

  // What the button is for, which sets how it is drawn (see UiTheme).
  ButtonStyle style() const { return style_; }
  void setStyle(ButtonStyle style) { style_ = style; }

  // The click sound: a source of the scene, played with play(), or a clip of the sound library
  // by name, played as a one-shot of its own. Setting one clears the other.
  void setClickSound(Ref<SoundSource> source);
  void setClickSound(std::string clipName);
  void clearClickSound();
  const Ref<SoundSource>& clickSoundSource() const { return clickSource_; }
  const std::string& clickSoundClip() const { return clickClip_; }

 protected:
  void onPointerClick(Vec2 point) override;

 private:
  void playClickSound();

  Notification<> onClick_{*this};
  Ref<SoundSource> clickSource_;
  std::string clickClip_;
  ButtonStyle style_ = ButtonStyle::Secondary;
};

}  // namespace platform
