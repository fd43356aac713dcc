/*
 * Sends blocks of mono float samples to an SDL device by queueing them. open starts the device,
 * and submit asks planCushion how much silence and how much of the block to queue.
 */
#include "app/desktop/sound_out.hpp"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace app {

std::unique_ptr<SoundOut> SoundOut::open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound: ") + SDL_GetError();
    return nullptr;
  }
  // The callback stays null, which is what lets SDL_QueueAudio feed the device.
  SDL_AudioSpec want{};
  want.freq = platform::AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  SDL_AudioSpec have{};
  // With no changes allowed, SDL converts to the hardware's format itself, so submit can count in
  // floats.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    error = std::string("no sound device: ") + SDL_GetError();
    // No object exists yet whose destructor would undo the init.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SoundOut> out(new SoundOut());
  out->device_ = device;
  // SDL opens devices paused.
  SDL_PauseAudioDevice(device, 0);
  return out;
}

SoundOut::~SoundOut() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOut::submit(std::span<const float> block) {
  const std::size_t queued = SDL_GetQueuedAudioSize(device_) / sizeof(float);
  const CushionPlan plan = planCushion(queued, block.size(), platform::AudioClip::kSampleRate);
  if (plan.silenceBefore > 0) {
    const std::vector<float> silence(plan.silenceBefore, 0.0f);
    SDL_QueueAudio(device_, silence.data(), static_cast<Uint32>(silence.size() * sizeof(float)));
  }
  // Only the first `keep` samples are queued; the rest of the block is dropped.
  if (plan.keep > 0)
    SDL_QueueAudio(device_, block.data(), static_cast<Uint32>(plan.keep * sizeof(float)));
}

std::string SoundOut::driverName() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "?";
}

}  // namespace app
