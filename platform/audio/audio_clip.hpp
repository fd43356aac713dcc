#pragma once
// A named piece of sound: mono float samples at 44100 Hz, or only a length for sounds the
// headless game needs to time but never hears (they mix as silence).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/fwd.hpp"

namespace platform {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip(std::string name, std::vector<float> samples);
  // A clip of `seconds` of length and no samples; a negative length counts as 0.
  static AudioClip silent(std::string name, double seconds);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  bool hasSamples() const { return !samples_.empty(); }
  // Length in sample frames, and in seconds.
  std::int64_t frameCount() const { return frames_; }
  double duration() const { return static_cast<double>(frames_) / kSampleRate; }
  // The sample at `frame`; 0 outside the clip and for a clip without samples.
  float sampleAt(std::int64_t frame) const;

 private:
  AudioClip(std::string name, std::vector<float> samples, std::int64_t frames);

  std::string name_;
  std::vector<float> samples_;
  std::int64_t frames_;
};

}  // namespace platform
