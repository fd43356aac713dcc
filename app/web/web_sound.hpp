#pragma once
// The mixer's blocks out through Web Audio: each frame's block is scheduled right after the one
// before it, the schedule kept as far ahead as the cushion plan says (app/sound_cushion.hpp), as
// the desktop keeps its device queue. Browsers hold sound back until the player first touches
// the page; until then the schedule does not move and nothing is queued. Hidden, the page's
// sound stops with its frames.

#include <memory>
#include <span>
#include <string>

#include "platform/audio/mixer.hpp"

namespace app {

class WebSound : public platform::Mixer {
 public:
  // Null, with the reason in `error`, when the browser has no Web Audio; the game then runs
  // silent.
  static std::unique_ptr<WebSound> open(std::string& error);
  ~WebSound() override;
  WebSound(const WebSound&) = delete;
  WebSound& operator=(const WebSound&) = delete;

  void submit(std::span<const float> block) override;
  // The page hidden or shown again: the sound stops and goes on with it.
  void setRunning(bool running);

 private:
  WebSound() = default;
};

}  // namespace app
