#pragma once
// The typewriter of a message panel: it sits on the text widget that is the panel's first child,
// types the widget's text letter by letter on game time with a sound per letter, and hides the
// panel a while after the last letter.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

// How long the last letter stays on screen before the panel hides.
inline constexpr double kTypedHoldSeconds = 3.5;

class AutoType2 : public platform::Component {
 public:
  // Pause after each letter, on top of the frame every letter waits.
  float letterPause = 0.2f;
  // Played once per letter on this object's sound source; none types silently.
  platform::AudioClipPtr sound;
  // The whole text being typed.
  std::string message;
  // The text widget of this object.
  platform::Ref<platform::Text> txtStory;

  // Types the widget's current text afresh. A message still being typed or held on screen is
  // replaced: its letters stop and its hide is called off, so only the newest message shows.
  void PrintMessage();

  const platform::OperationTable& operations() const override;

 protected:
  void onCreate() override;
  // Types what the widget holds, unless a message was asked for before the typewriter started.
  void onStart() override;

 private:
  platform::Routine TypeText(std::string text, double pause, bool withSound);

  bool printed_ = false;
};

// The letters of a UTF-8 text, each a whole character (a byte that starts no valid character
// counts as a letter of its own), so typing never shows half a character.
std::vector<std::string_view> lettersOf(std::string_view text);

}  // namespace game
