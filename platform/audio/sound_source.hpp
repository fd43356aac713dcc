#pragma once
// A sound on a scene object: one clip played with play() (looping or not), any number of
// overlapping one-shots, a volume, and an optional start when the object is activated.

#include <cstddef>
#include <string_view>
#include <utility>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/fwd.hpp"
#include "platform/engine/component.hpp"

namespace platform {

class SoundSource : public Component {
 public:
  const AudioClipPtr& clip() const { return clip_; }
  void setClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  // By name from the engine's clip library (an unknown name is its error line, and no clip).
  void setClip(std::string_view clipName);

  // Only the play() voice loops; changing the flag applies to it at once.
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }
  // Clamped to [0, 1]; applies to every voice of this source, also those already playing.
  float volume() const { return volume_; }
  void setVolume(float volume);
  // Plays the clip each time the source comes alive: when its object is activated or the
  // source is enabled. On by default, as most sounds placed in a scene are meant to be heard.
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }

  // Plays the clip from its start, cutting off an earlier play() but not the one-shots.
  // A source that is not active and enabled, or has no clip, is an error line and plays nothing.
  void play();
  // Ends every voice of this source, one-shots included.
  void stop();
  // True while any voice of this source plays, also while the global pause holds it.
  bool isPlaying() const;
  // A voice of its own that overlaps whatever else plays and never loops; the scale (clamped to
  // [0, 1]) multiplies the source's volume.
  void playOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
  void playOneShot(std::string_view clipName, float volumeScale = 1.0f);

  // Where the play() voice is, in seconds; 0 when it does not play.
  double playbackTime() const;
  std::size_t voiceCount() const;

 protected:
  void onEnable() override;
  // Disabling the source or deactivating its object silences it: sounds do not carry on from
  // objects the player can no longer see.
  void onDisable() override;

 private:
  bool canPlay(std::string_view what) const;

  AudioClipPtr clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = true;
};

}  // namespace platform
