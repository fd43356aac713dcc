/*
 * Sums the voices into one mono block, reading the Audio state without changing it.
 */
#include "platform/audio/software_mixer.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/audio/audio.hpp"
#include "platform/audio/sound_source.hpp"

namespace platform {

namespace {

void addVoice(const Voice& v, float gain, std::span<float> out) {
  const AudioClip& clip = *v.clip;
  const std::int64_t length = clip.frameCount();
  // A clip that is only a length sounds of nothing.
  if (!clip.hasSamples() || length <= 0)
    return;
  const bool loops = v.main && v.source->loop();
  std::int64_t at = v.position;
  for (float& sample : out) {
    // With length 100, position 90 and a 30-sample block, a loop plays 90 to 99 and then 0 to 19.
    if (at >= length) {
      if (!loops)
        return;
      at %= length;
    }
    sample += gain * clip.sampleAt(at);
    ++at;
  }
}

}  // namespace

void mixVoices(const Audio& audio, std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  if (audio.paused())
    return;
  for (const Voice& v : audio.voices()) {
    // Such a voice stays listed until the next advance.
    if (v.fromSource && !v.source)
      continue;
    const float sourceVolume = v.fromSource ? v.source->volume() : 1.0f;
    addVoice(v, sourceVolume * v.volumeScale * audio.masterVolume(), out);
  }
  // Clipping waits for the full sum, so 0.8 + 0.7 - 0.6 comes out as 0.9.
  for (float& sample : out)
    sample = std::clamp(sample, -1.0f, 1.0f);
}

}  // namespace platform
