/*
 * Hands each block of samples to the page's audio context, with any silence that has to go in
 * front of it. The amount still queued is asked for on every submit, because the cushion plan
 * depends on it. An object exists only once open has succeeded, and its destructor closes the
 * context again.
 */
#include "app/web/web_sound.hpp"

#include <cstddef>

#include "app/sound_cushion.hpp"
#include "platform/audio/audio_clip.hpp"

// In page/library.js: the page's one audio context.
extern "C" {
int paradrop_audio_open(int rate);
int paradrop_audio_queued();
void paradrop_audio_play(const float* samples, int silence, int count);
void paradrop_audio_run(int running);
void paradrop_audio_close();
}

namespace app {

std::unique_ptr<WebSound> WebSound::open(std::string& error) {
  if (!paradrop_audio_open(platform::AudioClip::kSampleRate)) {
    error = "this browser has no Web Audio";
    return nullptr;
  }
  return std::unique_ptr<WebSound>(new WebSound());
}

WebSound::~WebSound() {
  paradrop_audio_close();
}

void WebSound::submit(std::span<const float> block) {
  const auto queued = static_cast<std::size_t>(paradrop_audio_queued());
  const CushionPlan plan = planCushion(queued, block.size(), platform::AudioClip::kSampleRate);
  // With no silence to add and nothing to keep, the page is not called at all.
  if (plan.silenceBefore == 0 && plan.keep == 0)
    return;
  paradrop_audio_play(block.data(), static_cast<int>(plan.silenceBefore),
                      static_cast<int>(plan.keep));
}

void WebSound::setRunning(bool running) {
  paradrop_audio_run(running ? 1 : 0);
}

}  // namespace app
