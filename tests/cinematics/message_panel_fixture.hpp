#pragma once
// A message panel for the cinematics tests: a canvas child "RuntimeInst" whose first child
// "Line" carries the text widget, the typewriter and a sound source with the typing sound. The
// typing sound is a long silent clip, so every letter's one-shot is still playing at the end of
// a test and the voices count the letters that sounded.

#include <string>

#include "platform/audio/fwd.hpp"
#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace game {
class AutoType2;
}

namespace game::test {

struct MessagePanel {
  platform::Ref<platform::SceneObject> panel;
  platform::Ref<platform::Text> text;
  platform::Ref<AutoType2> typewriter;
  platform::Ref<platform::SoundSource> sound;

  bool shown() const;
  std::string shownText() const;
  // Typing sounds started so far.
  std::size_t ticks() const;
};

struct MessagePanelSetup {
  bool shownAtStart = false;
  std::string initialText;
  bool withSound = true;
  float letterPause = 0.2f;
};

// Builds the panel under a canvas of its own, at the root of the scene being built.
MessagePanel buildMessagePanel(platform::Engine& engine, const MessagePanelSetup& setup = {});

}  // namespace game::test
