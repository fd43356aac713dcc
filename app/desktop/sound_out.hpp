#pragma once
// The mixer's blocks out through SDL audio, the device queue kept as deep as the cushion plan
// says (app/sound_cushion.hpp).

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "app/sound_cushion.hpp"
#include "platform/audio/mixer.hpp"

namespace app {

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
