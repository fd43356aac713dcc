/*
 * Types a text widget's message one UTF-8 character at a time, then hides the panel above it.
 * PrintMessage checks its surroundings, takes the text out of the widget and starts TypeText,
 * which puts the letters back between waits. A hidden object or a missing widget ends the call
 * with a logged error; a bad pause or a missing sound source only costs the pause or the sound.
 */
#include "cinematics/auto_type2.hpp"

#include <cmath>

#include "cinematics/scene_steps.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace game {

namespace {

// Bytes of the UTF-8 character that starts `text`, or 1 when no valid one starts there.
std::size_t characterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  // C0 and C1 could only start overlong forms and F5 upwards would pass U+10FFFF, so those bytes
  // keep length 1, as do stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  // A character cut off by the end of the text counts as single bytes, which keeps the loop below
  // inside the view.
  if (length > text.size())
    return 1;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80)
      return 1;
  }
  return length;
}

}  // namespace

std::vector<std::string_view> lettersOf(std::string_view text) {
  std::vector<std::string_view> letters;
  // The length is at least 1, so the loop ends. For the bytes C3 A9 21 it yields a two-byte letter
  // and then a one-byte one.
  while (!text.empty()) {
    const std::size_t length = characterLength(text);
    letters.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return letters;
}

const platform::OperationTable& AutoType2::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("PrintMessage", &AutoType2::PrintMessage);
    return t;
  }();
  return table;
}

void AutoType2::onCreate() {
  txtStory = object().getComponent<platform::Text>();
}

void AutoType2::onStart() {
  if (!printed_)
    PrintMessage();
}

void AutoType2::PrintMessage() {
  const std::string where = "AutoType2 on '" + object().name() + "'";
  if (!object().activeInHierarchy()) {
    log().error(where + " is hidden; its message was not typed");
    return;
  }
  if (!txtStory)
    txtStory = object().getComponent<platform::Text>();
  if (!txtStory) {
    log().error(where + " has no text widget; nothing was typed");
    return;
  }
  double pause = sceneSeconds(letterPause);
  if (!std::isfinite(pause) || pause < 0.0) {
    log().error(where + " has letterPause " + std::to_string(letterPause) +
                "; it types without a pause");
    pause = 0.0;
  }
  bool withSound = sound != nullptr;
  if (withSound && object().getComponent<platform::SoundSource>() == nullptr) {
    log().error(where + " has a typing sound but no sound source; it types silently");
    withSound = false;
  }
  // The newest message wins: the letters and the hide of an older one must not run on into it.
  stopAllRoutines();
  printed_ = true;
  // Read before the widget is cleared, since TypeText builds the message up again from an empty
  // widget.
  message = txtStory->text();
  txtStory->setText("");
  startRoutine(TypeText(message, pause, withSound));
}

platform::Routine AutoType2::TypeText(std::string text, double pause, bool withSound) {
  // The letters are views into `text`, which is taken by value so that it lives in the routine
  // across the waits.
  for (std::string_view letter : lettersOf(text)) {
    if (platform::Text* widget = txtStory.get())
      widget->setText(widget->text() + std::string(letter));
    if (withSound) {
      if (auto* source = object().getComponent<platform::SoundSource>();
          source && source->isActiveAndEnabled())
        source->playOneShot(sound);
    }
    co_await platform::nextFrame();
    co_await platform::seconds(pause);
  }
  // An empty message comes here at once, so its panel hides after 3.5 s.
  co_await platform::seconds(kTypedHoldSeconds);
  if (platform::SceneObject* panel = object().parent())
    panel->setActive(false);
  else
    log().error("AutoType2 on '" + object().name() + "' has no message panel to hide");
}

}  // namespace game
