#pragma once
// The mixer's blocks out through SDL audio. The game mixes one block per frame, so the device
// queue is kept between 50 and 100 ms deep: a late frame drains the cushion instead of
// crackling, and a run of quick frames never lets the sound lag far behind the picture.

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/mixer.hpp"

namespace app {

struct CushionPlan {
  std::size_t silenceBefore = 0;  // sample frames of silence to queue before the block
  std::size_t keep = 0;           // sample frames of the block to queue
};

// What to queue for a block of `block` frames when `queued` frames wait on the device, at
// `rate` frames a second: silence to refill a cushion that ran low (under 50 ms, back up to 75),
// and the part of the block that keeps the queue under 100 ms.
CushionPlan planCushion(std::size_t queued, std::size_t block, int rate);

class SoundOut : public platform::Mixer {
 public:
  // Null, with the reason in `error`, when SDL has no sound device here; the game then runs on
  // without sound.
  static std::unique_ptr<SoundOut> open(std::string& error);
  ~SoundOut() override;
  SoundOut(const SoundOut&) = delete;
  SoundOut& operator=(const SoundOut&) = delete;

  void submit(std::span<const float> block) override;
  std::string driverName() const;

 private:
  SoundOut() = default;
  unsigned device_ = 0;
};

}  // namespace app
