#pragma once
// Where the game's mixed sound goes. The desktop front end plugs in one that queues each block
// on the sound card; headless runs plug in none, and sound is only state.

#include <span>

namespace platform {

class Mixer {
 public:
  virtual ~Mixer() = default;
  // One block per frame, mono at AudioClip::kSampleRate, as long as the frame lasted in
  // unscaled time. While the sound is paused the block is silence, so the device keeps time.
  virtual void submit(std::span<const float> block) = 0;
};

}  // namespace platform
