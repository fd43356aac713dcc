/*
 * Builds clips whose length is stored apart from their samples, so a clip can have a duration
 * without any audio data.
 */
#include "platform/audio/audio_clip.hpp"

#include <cmath>
#include <utility>

namespace platform {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : AudioClip(std::move(name), std::move(samples), 0) {
  // Counted from the member, since the parameter has been moved from by now.
  frames_ = static_cast<std::int64_t>(samples_.size());
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, std::int64_t frames)
    : name_(std::move(name)), samples_(std::move(samples)), frames_(frames) {}

AudioClip AudioClip::silent(std::string name, double seconds) {
  // `!(seconds > 0)` also catches NaN.
  const double length = !(seconds > 0.0) ? 0.0 : seconds;
  return AudioClip(std::move(name), {},
                   static_cast<std::int64_t>(std::llround(length * kSampleRate)));
}

float AudioClip::sampleAt(std::int64_t frame) const {
  // Bounded by the stored samples, not by frames_, which is positive for a silent clip with
  // nothing to read.
  if (frame < 0 || frame >= static_cast<std::int64_t>(samples_.size()))
    return 0.0f;
  return samples_[static_cast<std::size_t>(frame)];
}

}  // namespace platform
