/*
 * Turns a pointer click into a press, which runs the click handlers and then plays at most one
 * sound, from a scene source or a named clip.
 */
#include "platform/ui/button.hpp"

#include <utility>

#include "platform/audio/audio.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/engine.hpp"

namespace platform {

bool Button::press() {
  if (!isInteractable())
    return false;
  onClick_.fire(*this);
  // The sound is looked up after the handlers, so one that changes it affects this very press.
  playClickSound();
  return true;
}

void Button::setClickSound(Ref<SoundSource> source) {
  clickSource_ = std::move(source);
  clickClip_.clear();
}

void Button::setClickSound(std::string clipName) {
  clickClip_ = std::move(clipName);
  clickSource_.reset();
}

void Button::clearClickSound() {
  clickSource_.reset();
  clickClip_.clear();
}

void Button::onPointerClick(Vec2 /*point*/) {
  press();
}

void Button::playClickSound() {
  if (SoundSource* source = clickSource_.get())
    source->play();
  else if (!clickClip_.empty())
    engine().system<Audio>().playOneShot(clickClip_);
}

}  // namespace platform
