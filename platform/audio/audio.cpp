/*
 * Keeps the list of playing voices and moves it along in whole sample frames of unscaled time.
 * Sounds enter through startVoice, which playOneShot also uses, and leave when they run out, when
 * their source is gone or through stopVoices. Once a frame, lateFrame turns the time passed since
 * clock_ into a frame count, mixes that many frames if a mixer is set, then advances the voices
 * unless paused.
 */
#include "platform/audio/audio.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "platform/audio/mixer.hpp"
#include "platform/audio/procedural_clips.hpp"
#include "platform/audio/software_mixer.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/audio/volume.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"

namespace platform {

namespace {

// A hair over nothing, so a sum of frame durations that lands a rounding error short of a
// whole sample still counts it.
constexpr double kFrameEpsilon = 1e-6;

// Rounds down, so a part of a sample waits for a later frame: 0.02 s gives 882, and a sum landing
// at 881.9999999 still gives 882.
std::int64_t sampleFramesAt(double seconds) {
  return static_cast<std::int64_t>(std::floor(seconds * AudioClip::kSampleRate + kFrameEpsilon));
}

bool isVoiceOf(const Voice& v, const SoundSource& source) {
  return v.fromSource && v.source.get() == &source;
}

}  // namespace

Audio::Audio(Engine& engine) : engine_(engine) {
  // Made during a frame, the frame under way already counts in unscaled time; its block is
  // still to be handed out.
  const GameTime& t = engine_.time();
  // For example, made at 1.00 s in a frame of 0.02 s, the clock starts at 44100 - 882 = 43218, and
  // the first lateFrame hands out 882 frames.
  clock_ = sampleFramesAt(t.unscaledTime());
  if (engine_.inFrame())
    clock_ -= std::llround(static_cast<double>(t.unscaledDeltaTime()) * AudioClip::kSampleRate);
}

Audio::~Audio() = default;

AudioClipPtr Audio::addClip(AudioClip clip) {
  auto shared = std::make_shared<const AudioClip>(std::move(clip));
  clips_[shared->name()] = shared;
  return shared;
}

AudioClipPtr Audio::clip(std::string_view name) {
  if (auto found = findClip(name))
    return found;
  if (AudioClipPtr made = sharedProceduralClip(name)) {
    clips_[made->name()] = made;
    return made;
  }
  engine_.log().error("No audio clip '" + std::string(name) + "'");
  return nullptr;
}

AudioClipPtr Audio::findClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> Audio::clipNames() const {
  std::vector<std::string> names;
  names.reserve(clips_.size());
  for (const auto& [name, clip] : clips_)
    names.push_back(name);
  return names;
}

void Audio::playOneShot(AudioClipPtr clip, float volumeScale) {
  if (!clip)
    return;
  Voice v;
  v.clip = std::move(clip);
  v.volumeScale = clampVolume(volumeScale);
  startVoice(std::move(v));
}

void Audio::playOneShot(std::string_view clipName, float volumeScale) {
  playOneShot(clip(clipName), volumeScale);
}

void Audio::setMasterVolume(float volume) {
  masterVolume_ = clampVolume(volume);
}

std::vector<SoundSource*> Audio::findAllSources() const {
  return engine_.findComponents<SoundSource>();
}

void Audio::lateFrame() {
  const std::int64_t now = sampleFramesAt(engine_.time().unscaledTime());
  const std::int64_t frames = std::max<std::int64_t>(0, now - clock_);
  clock_ = now;
  if (mixer_) {
    block_.resize(static_cast<std::size_t>(frames));
    // Mixing comes before advance, so a voice started this frame is heard from its first sample.
    mixVoices(*this, block_);
    mixer_->submit(block_);
  }
  if (!paused_)
    advance(frames);
}

void Audio::advance(std::int64_t frames) {
  std::erase_if(voices_, [frames](Voice& v) {
    // Must come before the loop check below, which dereferences the source.
    if (v.fromSource && !v.source)
      return true;
    const std::int64_t length = v.clip->frameCount();
    v.position += frames;
    if (v.position < length)
      return false;
    const bool loops = v.main && v.source->loop() && length > 0;
    if (!loops)
      return true;
    // Keeps the overshoot, so a loop stays in time: at 990 of 1000, 882 more frames give 1872 and
    // wrap to 872. The length check above prevents a division by zero.
    v.position %= length;
    return false;
  });
}

// Dropping a null clip here lets advance use v.clip unchecked.
void Audio::startVoice(Voice voice) {
  if (voice.clip)
    voices_.push_back(std::move(voice));
}

void Audio::stopVoices(const SoundSource& source, bool mainOnly) {
  std::erase_if(voices_,
                [&](const Voice& v) { return isVoiceOf(v, source) && (v.main || !mainOnly); });
}

// The pointer goes into voices_, so it holds only until a voice is added or removed.
const Voice* Audio::mainVoice(const SoundSource& source) const {
  for (const Voice& v : voices_) {
    if (v.main && isVoiceOf(v, source))
      return &v;
  }
  return nullptr;
}

std::size_t Audio::voiceCount(const SoundSource& source) const {
  return static_cast<std::size_t>(std::count_if(
      voices_.begin(), voices_.end(), [&](const Voice& v) { return isVoiceOf(v, source); }));
}

}  // namespace platform
