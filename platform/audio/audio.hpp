#pragma once
// The game's sound: the library of clips by name (with our procedural ones made on first use),
// every voice that plays, the global pause and the master volume. One per engine:
// engine.system<Audio>().

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/fwd.hpp"
#include "platform/audio/voice.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/system_order.hpp"

namespace platform {

class Audio : public EngineSystem {
 public:
  static constexpr int kHookOrder = system_order::kAudio;
  explicit Audio(Engine& engine);
  ~Audio() override;

  // Adds a clip under its name, replacing one of the same name (voices playing the old one play
  // on to their end).
  AudioClipPtr addClip(AudioClip clip);
  // The clip of that name. One of our procedural names is synthesised on first ask; any other
  // unknown name is an error line and gives nothing.
  AudioClipPtr clip(std::string_view name);
  // The clip of that name if it is in the library already; never logs, never synthesises.
  AudioClipPtr findClip(std::string_view name) const;
  std::vector<std::string> clipNames() const;

  // A sound that belongs to no scene object (button clicks, menu sounds). It overlaps with
  // everything else and never loops. The scale is clamped to [0, 1]; no clip plays nothing.
  void playOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
  void playOneShot(std::string_view clipName, float volumeScale = 1.0f);

  // The global pause, as when the app hushes everything at the end of a mission. Voices keep
  // their place and new ones can start; none of them advances until the pause is lifted.
  bool paused() const { return paused_; }
  void setPaused(bool on) { paused_ = on; }
  // Applies to everything that plays; clamped to [0, 1].
  float masterVolume() const { return masterVolume_; }
  void setMasterVolume(float volume);

  // Every enabled source on an active object of the loaded scenes, earliest created first.
  std::vector<SoundSource*> findAllSources() const;
  // Every voice that plays, in the order they started.
  const std::vector<Voice>& voices() const { return voices_; }

  // Gets each frame's mixed block; null for none (headless).
  void setMixer(Mixer* mixer) { mixer_ = mixer; }
  Mixer* mixer() const { return mixer_; }

  // Once a frame: hands the frame's block to the mixer, then moves every voice on by the
  // frame's unscaled duration (unless paused). Sounds run on real time, so a game slowed or
  // frozen by the time scale still sounds normal.
  void lateFrame() override;

  // Used by SoundSource.
  void startVoice(Voice voice);
  void stopVoices(const SoundSource& source, bool mainOnly);
  const Voice* mainVoice(const SoundSource& source) const;
  std::size_t voiceCount(const SoundSource& source) const;

 private:
  void advance(std::int64_t frames);

  Engine& engine_;
  std::map<std::string, AudioClipPtr, std::less<>> clips_;
  std::vector<Voice> voices_;
  Mixer* mixer_ = nullptr;
  std::vector<float> block_;
  // Sample frames of unscaled time handed out so far; each frame's block is the difference,
  // so fractions of a frame never pile up into drift.
  std::int64_t clock_ = 0;
  float masterVolume_ = 1.0f;
  bool paused_ = false;
};

}  // namespace platform
