// What the software mixer makes of the voices, and the blocks a mixer backend is handed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/audio/procedural_clips.hpp"
#include "platform/audio/software_mixer.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform {
namespace {

// Copies each block, because a span owns nothing and its buffer may be reused after submit
// returns.
class RecordingMixer : public Mixer {
 public:
  void submit(std::span<const float> block) override {
    blocks.emplace_back(block.begin(), block.end());
  }
  // One entry per submit, in order, so tests can count the blocks as well as read them.
  std::vector<std::vector<float>> blocks;
};

std::vector<float> mix(const Audio& audio, std::size_t frames) {
  std::vector<float> out(frames, 99.0f);  // the mixer must overwrite, not add to, what is there
  mixVoices(audio, out);
  return out;
}

// Largest absolute sample, so negative swings count too; 0 for an empty block.
float peak(const std::vector<float>& samples) {
  float p = 0.0f;
  for (float s : samples)
    p = std::max(p, std::abs(s));
  return p;
}

// GoogleTest builds a new fixture for each test, so voices, clips and volumes never carry over
// from one test to the next.
class SoftwareMixerTest : public ::testing::Test {
 protected:
  Engine& engine() { return fresh_.engine; }
  Audio& audio() { return engine().system<Audio>(); }
  SoundSource& source() {
    auto& s = engine().createObject("Speaker").addComponent<SoundSource>();
    s.setPlayOnAwake(false);
    return s;
  }
  // One second long by default. It is added under a fixed name, so a second call in the same test
  // replaces the clip in the library.
  AudioClipPtr constant(float value, std::size_t frames = AudioClip::kSampleRate) {
    return audio().addClip(AudioClip("constant", std::vector<float>(frames, value)));
  }

  test::FreshEngine fresh_;
};

TEST_F(SoftwareMixerTest, APlayingClipSoundsAndNothingPlayingIsSilence) {
  EXPECT_EQ(mix(audio(), 64), std::vector<float>(64, 0.0f));
  SoundSource& s = source();
  s.setClip(kShotClip);
  s.play();
  // 735 samples are one frame at 60 frames a second: 44100 / 60.
  EXPECT_GT(peak(mix(audio(), 735)), 0.1f);
}

// Each output sample is the clip's 0.5 times source volume, master volume and one-shot scale: with
// all three at 0.5 that is 0.0625. The factors are powers of two or zero, so the floats can be
// compared exactly.
TEST_F(SoftwareMixerTest, VolumesMultiply) {
  struct Case {
    float sourceVolume;
    float master;
    float oneShotScale;
    float expected;
  };
  for (const Case c : {Case{1.0f, 1.0f, 1.0f, 0.5f}, Case{0.5f, 1.0f, 1.0f, 0.25f},
                       Case{1.0f, 0.5f, 1.0f, 0.25f}, Case{1.0f, 1.0f, 0.5f, 0.25f},
                       Case{0.5f, 0.5f, 0.5f, 0.0625f}, Case{0.0f, 1.0f, 1.0f, 0.0f}}) {
    // A new engine for each row, or the voices of earlier rows would add to the sum.
    test::FreshEngine fresh;
    Audio& a = fresh.engine.system<Audio>();
    auto& s = fresh.engine.createObject("Speaker").addComponent<SoundSource>();
    s.setVolume(c.sourceVolume);
    a.setMasterVolume(c.master);
    s.playOneShot(a.addClip(AudioClip("half", std::vector<float>(100, 0.5f))), c.oneShotScale);
    std::vector<float> out(10);
    mixVoices(a, out);
    SCOPED_TRACE(::testing::Message()
                 << c.sourceVolume << " " << c.master << " " << c.oneShotScale);
    EXPECT_EQ(out, std::vector<float>(10, c.expected));
  }
}

TEST_F(SoftwareMixerTest, TheSourceVolumeAppliesToVoicesAlreadyPlaying) {
  SoundSource& s = source();
  s.setClip(constant(0.5f));
  s.play();
  // Set after play, so the mix must use the source's present volume and not one stored when the
  // voice began: 0.5 * 0.5 = 0.25.
  s.setVolume(0.5f);
  EXPECT_EQ(mix(audio(), 4), std::vector<float>(4, 0.25f));
}

TEST_F(SoftwareMixerTest, PausedIsSilence) {
  SoundSource& s = source();
  s.setClip(constant(0.5f));
  s.play();
  audio().setPaused(true);
  EXPECT_EQ(mix(audio(), 16), std::vector<float>(16, 0.0f));
  audio().setPaused(false);
  EXPECT_EQ(mix(audio(), 16), std::vector<float>(16, 0.5f));
}

TEST_F(SoftwareMixerTest, VoicesAddUpAndTheSumIsClipped) {
  const AudioClipPtr clip = constant(0.4f);
  audio().playOneShot(clip);
  audio().playOneShot(clip);
  EXPECT_EQ(mix(audio(), 8), std::vector<float>(8, 0.8f));
  // Two voices give 0.4 + 0.4 = 0.8. The third would make 1.2, which is held at 1.0.
  audio().playOneShot(clip);
  EXPECT_EQ(mix(audio(), 8), std::vector<float>(8, 1.0f));
}

TEST_F(SoftwareMixerTest, ALoopWrapsWithinTheBufferAndAOneShotStopsAtItsEnd) {
  const AudioClipPtr four = audio().addClip(AudioClip("four", {0.1f, 0.2f, 0.3f, 0.4f}));
  SoundSource& looping = source();
  looping.setClip(four);
  looping.setLoop(true);
  looping.play();
  // Ten samples from a clip of four: two full passes and the first two samples of a third, all
  // within one call.
  EXPECT_EQ(mix(audio(), 10),
            (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f}));
  looping.stop();
  // The source is still set to loop, yet the one-shot plays its four samples once and leaves zeros
  // after them: looping concerns only the voice started by play.
  looping.playOneShot(four);
  EXPECT_EQ(mix(audio(), 6), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.0f, 0.0f}));
}

TEST_F(SoftwareMixerTest, ADurationOnlyClipMixesAsSilence) {
  audio().playOneShot(audio().addClip(AudioClip::silent("speech", 1.0)));
  // The voice exists and counts as playing although it adds nothing to the mix.
  EXPECT_EQ(audio().voices().size(), 1u);
  EXPECT_EQ(mix(audio(), 8), std::vector<float>(8, 0.0f));
}

TEST_F(SoftwareMixerTest, TheMixerGetsEachFramesSoundThenTheVoicesMoveOn) {
  RecordingMixer mixer;
  audio().setMixer(&mixer);
  // A ramp, so each block shows exactly where in the clip the frame began.
  std::vector<float> ramp(3000);
  // Values run from 0 to 2999 / 4000, just under 0.75, so no sample is clipped and each one
  // identifies its own index.
  std::iota(ramp.begin(), ramp.end(), 0.0f);
  for (float& r : ramp)
    r /= 4000.0f;
  audio().playOneShot(audio().addClip(AudioClip("ramp", ramp)));
  engine().runFrames(2);
  ASSERT_EQ(mixer.blocks.size(), 2u);
  ASSERT_EQ(mixer.blocks[0].size(), 735u);
  ASSERT_EQ(mixer.blocks[1].size(), 735u);
  EXPECT_EQ(mixer.blocks[0].front(), ramp[0]);
  // The first frame takes samples 0 to 734 and the second 735 to 1469, so the voice moves on only
  // after its block has been handed over.
  EXPECT_EQ(mixer.blocks[1].front(), ramp[735]);
  EXPECT_EQ(mixer.blocks[1].back(), ramp[1469]);

  audio().setPaused(true);
  engine().runFrame();
  ASSERT_EQ(mixer.blocks.size(), 3u);
  // A paused frame still hands over a full block, filled with zeros. The voice does not move
  // meanwhile, so the next block begins at 1470, right after the last sample heard.
  EXPECT_EQ(mixer.blocks[2], std::vector<float>(735, 0.0f));
  audio().setPaused(false);
  engine().runFrame();
  EXPECT_EQ(mixer.blocks[3].front(), ramp[1470]);
}

TEST_F(SoftwareMixerTest, BlocksFollowTheFrameDurationWithoutDrift) {
  RecordingMixer mixer;
  audio().setMixer(&mixer);
  engine().runFrame(1.0 / 30.0);
  ASSERT_EQ(mixer.blocks.size(), 1u);
  EXPECT_EQ(mixer.blocks[0].size(), 1470u);

  // Uneven frames whose sample counts are never whole: the blocks still add up to the time
  // that passed, to the sample.
  mixer.blocks.clear();
  // Read after the first frame, and with the blocks cleared, so both sums cover the same thousand
  // frames.
  const double start = engine().time().unscaledTime();
  // Frames last 0.0123 to 0.0129 s, about 542.4 to 568.9 samples. Rounding each block by itself
  // could add up to a large error over a thousand frames; staying within one sample means the
  // fractions are carried along.
  for (int i = 0; i < 1000; ++i)
    engine().runFrame(0.0123 + 0.0001 * (i % 7));
  std::size_t total = 0;
  for (const auto& b : mixer.blocks)
    total += b.size();
  const double elapsed = engine().time().unscaledTime() - start;
  EXPECT_NEAR(static_cast<double>(total), elapsed * AudioClip::kSampleRate, 1.0);
}

TEST_F(SoftwareMixerTest, ASystemMadeDuringAFrameStillHandsOutThatFrame) {
  // Made during a frame's update by the first sound of the run; the frame's block must still
  // cover the whole frame.
  struct FirstSound : Component {
    RecordingMixer* mixer = nullptr;
    void onUpdate() override {
      // findSystem looks without creating, so this is null until the first update has made the
      // system. Later updates then leave it alone, and the click is played once.
      if (engine().findSystem<Audio>())
        return;
      Audio& a = engine().system<Audio>();
      a.setMixer(mixer);
      a.playOneShot(kClickClip);
    }
  };
  test::FreshEngine fresh;
  RecordingMixer mixer;
  fresh.engine.createObject("Menu").addComponent<FirstSound>().mixer = &mixer;
  fresh.engine.runFrames(2);
  ASSERT_EQ(mixer.blocks.size(), 2u);
  EXPECT_EQ(mixer.blocks[0].size(), 735u);
  // The click began in the same update that created the system, and it is already heard in that
  // frame's block.
  EXPECT_GT(peak(mixer.blocks[0]), 0.1f);
}

}  // namespace
}  // namespace platform
