/*
 * Turns calls on a scene component into voices owned by the Audio system. The source keeps only
 * its settings; whether it plays, and where, is asked of Audio each time. Each voice refers back
 * to its source, so volume and loop changes reach voices that are already playing.
 */
#include "platform/audio/sound_source.hpp"

#include <string>
#include <utility>

#include "platform/audio/audio.hpp"
#include "platform/audio/voice.hpp"
#include "platform/audio/volume.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

void SoundSource::setClip(std::string_view clipName) {
  clip_ = engine().system<Audio>().clip(clipName);
}

void SoundSource::setVolume(float volume) {
  volume_ = clampVolume(volume);
}

bool SoundSource::canPlay(std::string_view what) const {
  if (!isActiveAndEnabled()) {
    log().error("SoundSource of '" + object().name() + "' is not active and enabled: nothing to " +
                std::string(what));
    return false;
  }
  return true;
}

void SoundSource::play() {
  if (!canPlay("play"))
    return;
  if (!clip_) {
    log().error("SoundSource of '" + object().name() + "' has no clip to play");
    return;
  }
  Audio& audio = engine().system<Audio>();
  // Done after the checks, so a refused play() leaves the earlier voice running. Removing it first
  // also keeps one main voice per source at most, which mainVoice() relies on when it returns the
  // first match.
  audio.stopVoices(*this, true);
  Voice v;
  v.clip = clip_;
  v.source = Ref<SoundSource>(this);
  v.fromSource = true;
  v.main = true;
  audio.startVoice(std::move(v));
}

void SoundSource::stop() {
  // Looked up, not made: stopping must not bring the sound system to life (an engine being
  // torn down disables every source).
  if (Audio* audio = engine().findSystem<Audio>())
    audio->stopVoices(*this, false);
}

bool SoundSource::isPlaying() const {
  return voiceCount() > 0;
}

void SoundSource::playOneShot(AudioClipPtr clip, float volumeScale) {
  // An inactive source logs an error even without a clip, while a missing clip alone is ignored
  // quietly.
  if (!canPlay("play a one-shot") || !clip)
    return;
  Voice v;
  v.clip = std::move(clip);
  v.source = Ref<SoundSource>(this);
  v.fromSource = true;
  v.volumeScale = clampVolume(volumeScale);
  engine().system<Audio>().startVoice(std::move(v));
}

void SoundSource::playOneShot(std::string_view clipName, float volumeScale) {
  // Checked before the lookup too, so a refused call neither synthesises a clip nor logs an
  // unknown name.
  if (!canPlay("play a one-shot"))
    return;
  playOneShot(engine().system<Audio>().clip(clipName), volumeScale);
}

double SoundSource::playbackTime() const {
  const Audio* audio = engine().findSystem<Audio>();
  const Voice* v = audio ? audio->mainVoice(*this) : nullptr;
  // The position moves only when Audio advances, so the value steps once a frame; position 22050
  // gives 0.5 s.
  return v ? v->seconds() : 0.0;
}

std::size_t SoundSource::voiceCount() const {
  const Audio* audio = engine().findSystem<Audio>();
  return audio ? audio->voiceCount(*this) : 0;
}

void SoundSource::onEnable() {
  // The clip test spares a source without a clip the error line from play().
  if (playOnAwake_ && clip_)
    play();
}

void SoundSource::onDisable() {
  stop();
}

}  // namespace platform
