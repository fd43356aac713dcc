// The clip library and the sounds we make in code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/procedural_clips.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform {
namespace {

// Each TEST_P below runs once for every name in kProceduralClipNames, so a name added to that list
// is tested without a change here.
class ProceduralClip : public ::testing::TestWithParam<std::string_view> {};

TEST_P(ProceduralClip, IsAudibleBoundedAndStartsAndEndsQuietly) {
  test::FreshEngine fresh;
  const AudioClipPtr clip = fresh.engine.system<Audio>().clip(GetParam());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), GetParam());
  ASSERT_TRUE(clip->hasSamples());
  const auto& s = clip->samples();
  // One sample per frame: the clips have a single channel.
  EXPECT_EQ(clip->frameCount(), static_cast<std::int64_t>(s.size()));
  // This has to be a check of its own: std::max(peak, NaN) returns the old peak, so the loop below
  // would pass over a NaN unnoticed.
  EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); }));
  float peak = 0.0f;
  for (float x : s)
    peak = std::max(peak, std::abs(x));
  EXPECT_GT(peak, 0.1f) << "too quiet to hear";
  EXPECT_LE(peak, 1.0f) << "would clip";
  // A sound that starts or stops away from zero pops; the music loop would pop at every seam.
  EXPECT_LT(std::abs(s.front()), 1e-3f);
  EXPECT_LT(std::abs(s.back()), 1e-3f);
}

// Made once a process: every engine after the first shares the clip it made, which holds the
// very samples a fresh synthesis gives.
TEST_P(ProceduralClip, IsTheSameInEveryRunMadeOnceAndLeavesTheGameRandomAlone) {
  test::FreshEngine first;
  test::FreshEngine second;
  const AudioClipPtr a = first.engine.system<Audio>().clip(GetParam());
  const AudioClipPtr b = second.engine.system<Audio>().clip(GetParam());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  const std::optional<AudioClip> fresh = makeProceduralClip(GetParam());
  ASSERT_TRUE(fresh.has_value());
  EXPECT_EQ(a->samples(), fresh->samples());
  EXPECT_EQ(a->name(), fresh->name());

  test::FreshEngine untouched;
  EXPECT_EQ(first.engine.random().next(), untouched.engine.random().next());
}

INSTANTIATE_TEST_SUITE_P(Names, ProceduralClip, ::testing::ValuesIn(kProceduralClipNames),
                         [](const auto& param) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so the spaces of a clip name are replaced.
                           std::string name(param.param);
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST(ProceduralClips, TheMusicLoopIsLongAndTheEffectsShort) {
  test::FreshEngine fresh;
  Audio& audio = fresh.engine.system<Audio>();
  EXPECT_GE(audio.clip(kMusicLoopClip)->duration(), 2.0);
  for (auto name : {kClickClip, kTypingTickClip, kShotClip, kExplosionClip})
    EXPECT_LT(audio.clip(name)->duration(), 2.0) << name;
  // A typewriter ticks several times a second and a click answers a tap: both must be over
  // before the next one.
  EXPECT_LT(audio.clip(kTypingTickClip)->duration(), 0.05);
  EXPECT_LT(audio.clip(kClickClip)->duration(), 0.05);
}

// Each of the player's guns sounds its own: no two of their shots share their samples, the
// sniper's rings longest and the submachine gun's is the shortest snap; a reload is over well
// within the quickest gun's reload.
TEST(ProceduralClips, EachGunHasAShotOfItsOwn) {
  test::FreshEngine fresh;
  Audio& audio = fresh.engine.system<Audio>();
  const std::string_view shots[] = {kCarbineShotClip, kSmgShotClip, kRifleShotClip, kLmgShotClip,
                                    kSniperShotClip};
  for (std::size_t a = 0; a < std::size(shots); ++a) {
    for (std::size_t b = a + 1; b < std::size(shots); ++b)
      EXPECT_NE(audio.clip(shots[a])->samples(), audio.clip(shots[b])->samples())
          << shots[a] << " and " << shots[b];
    EXPECT_LE(audio.clip(shots[a])->duration(), audio.clip(kSniperShotClip)->duration());
    EXPECT_GE(audio.clip(shots[a])->duration(), audio.clip(kSmgShotClip)->duration());
  }
  EXPECT_LT(audio.clip(kReloadClip)->duration(), 1.0);
}

TEST(ClipLibrary, MakesOurClipsOnFirstAskAndKeepsThem) {
  test::FreshEngine fresh;
  Audio& audio = fresh.engine.system<Audio>();
  // findClip only looks, while clip also makes what is not there yet. Null here shows that the
  // shot is not made in advance.
  EXPECT_EQ(audio.findClip(kShotClip), nullptr);
  const AudioClipPtr shot = audio.clip(kShotClip);
  // These compare pointers: later asks share the clip made first and do not build an equal one.
  EXPECT_EQ(audio.findClip(kShotClip), shot);
  EXPECT_EQ(audio.clip(kShotClip), shot);
  // Only clips made or added so far are listed, so the other built-in names do not appear.
  EXPECT_EQ(audio.clipNames(), std::vector<std::string>{"shot"});
  EXPECT_EQ(fresh.engine.log().countErrors(), 0u);
}

TEST(ClipLibrary, AnUnknownNameIsAnErrorLineAndNoClip) {
  test::FreshEngine fresh;
  Audio& audio = fresh.engine.system<Audio>();
  EXPECT_EQ(audio.clip("whistle"), nullptr);
  EXPECT_EQ(fresh.engine.log().lines(),
            (std::vector<LogLine>{{LogLevel::Error, "No audio clip 'whistle'"}}));
  // Looking for an unknown name with findClip is no error, so the count below stays at the one
  // line written by clip.
  EXPECT_EQ(audio.findClip("whistle"), nullptr);
  EXPECT_EQ(fresh.engine.log().countErrors(), 1u);
}

TEST(ClipLibrary, AnAddedClipReplacesOneOfTheSameNameAndOursCanBeOverridden) {
  test::FreshEngine fresh;
  Audio& audio = fresh.engine.system<Audio>();
  const AudioClipPtr first = audio.addClip(AudioClip("voice", {0.1f, 0.2f}));
  // The name now leads to the new clip, while the handle in first keeps the old samples alive and
  // unchanged.
  const AudioClipPtr second = audio.addClip(AudioClip("voice", {0.3f}));
  EXPECT_EQ(audio.clip("voice"), second);
  EXPECT_EQ(first->samples(), (std::vector<float>{0.1f, 0.2f}));  // still whole for its voices

  // Added before anyone has asked for the click, so clip finds this one under the name and has no
  // reason to make its own.
  const AudioClipPtr ownClick = audio.addClip(AudioClip(std::string(kClickClip), {0.5f}));
  EXPECT_EQ(audio.clip(kClickClip), ownClick);
}

// The length becomes frames at 44100 a second, so 0.5 s gives 22050. Zero, negative and NaN
// lengths all give 0 frames.
TEST(AudioClip, AClipOfOnlyALengthHasNoSamples) {
  struct Case {
    double seconds;
    std::int64_t frames;
  };
  for (const Case c :
       {Case{2.0, 88200}, Case{0.5, 22050}, Case{0.0, 0}, Case{-1.0, 0}, Case{std::nan(""), 0}}) {
    const AudioClip clip = AudioClip::silent("long", c.seconds);
    EXPECT_EQ(clip.frameCount(), c.frames) << c.seconds;
    EXPECT_FALSE(clip.hasSamples());
    EXPECT_EQ(clip.sampleAt(0), 0.0f);
  }
  const AudioClip real("real", {0.25f, -0.5f});
  EXPECT_EQ(real.sampleAt(1), -0.5f);
  // Index 2 is one past the end and -1 is before the start. Both give 0 instead of reading outside
  // the samples.
  EXPECT_EQ(real.sampleAt(2), 0.0f);
  EXPECT_EQ(real.sampleAt(-1), 0.0f);
  EXPECT_DOUBLE_EQ(real.duration(), 2.0 / AudioClip::kSampleRate);
}

}  // namespace
}  // namespace platform
