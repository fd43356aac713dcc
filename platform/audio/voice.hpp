#pragma once
// One sound being played: a clip, where in it playback is, and who plays it. A source's play()
// makes its main voice; every one-shot is a voice of its own, so one-shots overlap.

#include <cstdint>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/fwd.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

struct Voice {
  AudioClipPtr clip;
  // The source that plays it; empty for a one-shot of the Audio system itself.
  Ref<SoundSource> source;
  // Set for voices of a source, so a voice whose source is gone is told from a sourceless one.
  bool fromSource = false;
  // The voice of the source's play(): the only one that loops, with the source's loop flag.
  bool main = false;
  float volumeScale = 1.0f;
  // Playback position in sample frames from the start of the clip.
  std::int64_t position = 0;

  double seconds() const { return static_cast<double>(position) / AudioClip::kSampleRate; }
};

}  // namespace platform
