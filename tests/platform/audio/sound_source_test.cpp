// Sound sources: play, loop, one-shots, the global pause and finding every source.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/audio/voice.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform {
namespace {

// At the default 60 frames a second, a frame is exactly this many sample frames.
constexpr std::int64_t kFrame = AudioClip::kSampleRate / 60;

// Length is given in sample frames, so a test can place the end of a clip exactly on a frame
// boundary. The constant 0.25 carries no meaning for these tests, which look at positions and not
// at sound.
AudioClipPtr clipOfFrames(Audio& audio, std::string name, std::int64_t frames) {
  return audio.addClip(AudioClip(std::move(name), std::vector<float>(frames, 0.25f)));
}

// Positions in sample frames, in the order the system holds its voices, so one comparison checks
// their number, order and progress.
std::vector<std::int64_t> positions(const Audio& audio) {
  std::vector<std::int64_t> out;
  for (const Voice& v : audio.voices())
    out.push_back(v.position);
  return out;
}

// Engine and audio system are new for each test, so voices, volumes and log lines start empty.
class SoundSourceTest : public ::testing::Test {
 protected:
  Engine& engine() { return fresh_.engine; }
  Audio& audio() { return engine().system<Audio>(); }
  // A source that does not start by itself, on an active object.
  SoundSource& source(std::string name = "Gun") {
    SceneObject& o = engine().createObject(std::move(name));
    auto& s = o.addComponent<SoundSource>();
    // Otherwise a source with a clip would start whenever its object is activated again, which
    // would disturb tests that switch the object off and on.
    s.setPlayOnAwake(false);
    return s;
  }

  test::FreshEngine fresh_;
};

TEST_F(SoundSourceTest, AVoiceWithoutLoopEndsWhenItsClipEnds) {
  SoundSource& gun = source();
  gun.setClip(clipOfFrames(audio(), "bang", 6 * kFrame));
  gun.play();
  EXPECT_TRUE(gun.isPlaying());
  engine().runFrames(5);
  EXPECT_TRUE(gun.isPlaying());
  // Five frames are 3675 of the clip's 4410 samples. The sixth reaches the end exactly, which
  // already removes the voice, and playbackTime falls back to 0.
  EXPECT_DOUBLE_EQ(gun.playbackTime(), 5.0 * kFrame / AudioClip::kSampleRate);
  engine().runFrame();
  EXPECT_FALSE(gun.isPlaying());
  EXPECT_EQ(gun.playbackTime(), 0.0);
  EXPECT_TRUE(audio().voices().empty());
}

TEST_F(SoundSourceTest, ALoopingVoiceWrapsRoundAndLoopingCanBeTurnedOffWhilePlaying) {
  SoundSource& music = source("Music");
  // 1000 is no multiple of 735, so the wrap falls inside a frame: after two frames the position is
  // 1470 % 1000 = 470.
  music.setClip(clipOfFrames(audio(), "tune", 1000));
  music.setLoop(true);
  music.play();
  engine().runFrames(2);
  ASSERT_TRUE(music.isPlaying());
  EXPECT_EQ(positions(audio()), std::vector<std::int64_t>{(2 * kFrame) % 1000});
  engine().runFrames(100);
  EXPECT_TRUE(music.isPlaying());
  // Wherever the voice stands in the clip, two more frames are 1470 samples and must carry it past
  // the end at 1000. The loop setting is therefore read while the voice plays, not only when it
  // starts.
  music.setLoop(false);
  engine().runFrames(2);
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(SoundSourceTest, OneShotsOverlapEachOtherAndThePlayVoice) {
  SoundSource& gun = source();
  const AudioClipPtr bang = clipOfFrames(audio(), "bang", 6 * kFrame);
  gun.setClip(bang);
  gun.play();
  engine().runFrames(2);
  gun.playOneShot(bang);
  // By name this finds the same library clip, here at half volume.
  gun.playOneShot("bang", 0.5f);
  EXPECT_EQ(gun.voiceCount(), 3u);
  engine().runFrame();
  // Voices stand in the order they were started: the play voice is three frames in, the one-shots
  // one frame each.
  EXPECT_EQ(positions(audio()), (std::vector<std::int64_t>{3 * kFrame, kFrame, kFrame}));
  EXPECT_EQ(audio().voices()[2].volumeScale, 0.5f);

  // Playing again restarts only the play voice; the one-shots go on.
  gun.play();
  // The old play voice is dropped from the front and its successor joins at the end, so the 0
  // comes last.
  EXPECT_EQ(positions(audio()), (std::vector<std::int64_t>{kFrame, kFrame, 0}));
  // The one-shots reach 1 + 5 = 6 frames, the clip's full length, and end. The play voice is left
  // at five.
  engine().runFrames(5);
  EXPECT_EQ(positions(audio()), std::vector<std::int64_t>{5 * kFrame});

  gun.playOneShot(bang);
  // Unlike play, stop ends the one-shots of the source as well.
  gun.stop();
  EXPECT_FALSE(gun.isPlaying());
  EXPECT_TRUE(audio().voices().empty());
}

TEST_F(SoundSourceTest, VoicesAdvanceOnUnscaledTimeAndHoldStillWhilePaused) {
  struct Case {
    bool paused;
    float timeScale;
    std::int64_t after3Frames;
  };
  // Time scales of 0 and 0.5 move the voice just as far as 1 does. Only the pause holds it, at
  // position 0 since it was set before any frame ran.
  for (const Case c : {Case{false, 1.0f, 3 * kFrame}, Case{false, 0.0f, 3 * kFrame},
                       Case{false, 0.5f, 3 * kFrame}, Case{true, 1.0f, 0}, Case{true, 0.0f, 0}}) {
    test::FreshEngine fresh;
    Audio& a = fresh.engine.system<Audio>();
    auto& s = fresh.engine.createObject("Gun").addComponent<SoundSource>();
    // A hundred frames long, so no voice can reach its end during the four frames of a case.
    s.setClip(clipOfFrames(a, "long", 100 * kFrame));
    s.play();
    fresh.engine.time().setScale(c.timeScale);
    a.setPaused(c.paused);
    fresh.engine.runFrames(3);
    SCOPED_TRACE(::testing::Message() << "paused " << c.paused << " scale " << c.timeScale);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(positions(a), std::vector<std::int64_t>{c.after3Frames});
    // Lifting the pause goes on from where the voice was held.
    a.setPaused(false);
    fresh.engine.runFrame();
    EXPECT_EQ(positions(a), std::vector<std::int64_t>{c.after3Frames + kFrame});
  }
}

// Ten frames pass although the clip lasts only two. The voice counts as playing but stays at 0,
// and its two frames are used up only after the pause is lifted.
TEST_F(SoundSourceTest, ASourcePlayedDuringThePauseWaitsAtItsStart) {
  SoundSource& gun = source();
  gun.setClip(clipOfFrames(audio(), "bang", 2 * kFrame));
  audio().setPaused(true);
  gun.play();
  engine().runFrames(10);
  EXPECT_TRUE(gun.isPlaying());
  EXPECT_EQ(gun.playbackTime(), 0.0);
  audio().setPaused(false);
  engine().runFrames(2);
  EXPECT_FALSE(gun.isPlaying());
}

// The same table goes through source volume, master volume and one-shot scale. Values outside 0 to
// 1 go to the nearer end, and NaN becomes 0.
TEST_F(SoundSourceTest, VolumesAreClampedToTheUnitRange) {
  struct Case {
    float given;
    float kept;
  };
  SoundSource& gun = source();
  gun.setClip(clipOfFrames(audio(), "bang", kFrame));
  for (const Case c : {Case{0.25f, 0.25f}, Case{1.0f, 1.0f}, Case{0.0f, 0.0f}, Case{2.0f, 1.0f},
                       Case{-0.5f, 0.0f}, Case{std::nanf(""), 0.0f}}) {
    SCOPED_TRACE(c.given);
    gun.setVolume(c.given);
    EXPECT_EQ(gun.volume(), c.kept);
    audio().setMasterVolume(c.given);
    EXPECT_EQ(audio().masterVolume(), c.kept);
    // Ends the one-shot of the previous row, so that exactly one voice is left and index 0 belongs
    // to this row.
    gun.stop();
    gun.playOneShot(gun.clip(), c.given);
    ASSERT_EQ(audio().voices().size(), 1u);
    EXPECT_EQ(audio().voices()[0].volumeScale, c.kept);
  }
}

TEST_F(SoundSourceTest, PlayOnAwakePlaysEachTimeTheSourceComesAlive) {
  for (const bool playOnAwake : {true, false}) {
    SCOPED_TRACE(playOnAwake);
    test::FreshEngine fresh;
    SceneObject& o = fresh.engine.createObject("Alarm");
    // Switched off before the source is added, so the clip and playOnAwake are in place when it
    // first comes alive.
    o.setActive(false);
    auto& alarm = o.addComponent<SoundSource>();
    alarm.setClip(clipOfFrames(fresh.engine.system<Audio>(), "siren", 100 * kFrame));
    alarm.setPlayOnAwake(playOnAwake);
    fresh.engine.runFrame();
    EXPECT_FALSE(alarm.isPlaying());

    o.setActive(true);
    // No frame runs in between: activating the object starts the voice at once.
    EXPECT_EQ(alarm.isPlaying(), playOnAwake);
    fresh.engine.runFrames(3);
    // Deactivating silences it; activating again starts it over.
    o.setActive(false);
    EXPECT_FALSE(alarm.isPlaying());
    o.setActive(true);
    EXPECT_EQ(alarm.isPlaying(), playOnAwake);
    // Three frames had played before the object was switched off, so 0 shows a new start and not a
    // resumed voice.
    EXPECT_EQ(alarm.playbackTime(), 0.0);
    // Disabling the source alone, with its object still active, silences it too.
    alarm.setEnabled(false);
    EXPECT_FALSE(alarm.isPlaying());
    EXPECT_EQ(fresh.engine.log().countErrors(), 0u);
  }
}

TEST_F(SoundSourceTest, PlayOnAwakeWithoutAClipStaysQuiet) {
  SceneObject& o = engine().createObject("Empty");
  auto& s = o.addComponent<SoundSource>();
  // Playing on awake is the default, so a source without a clip is an ordinary state here and logs
  // nothing, whereas calling play without a clip does log an error.
  EXPECT_TRUE(s.playOnAwake());
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(engine().log().countErrors(), 0u);
}

TEST_F(SoundSourceTest, PlayingWhatCannotPlayIsAnErrorLine) {
  SoundSource& gun = source();
  gun.play();
  // From here on there is a clip, so the later errors can only come from the object or the source
  // being switched off.
  gun.setClip(clipOfFrames(audio(), "bang", kFrame));
  gun.object().setActive(false);
  gun.play();
  gun.playOneShot("bang");
  // Active again before the source is disabled, so the last error is due to the enabled flag
  // alone.
  gun.object().setActive(true);
  gun.setEnabled(false);
  gun.play();
  EXPECT_EQ(
      engine().log().lines(),
      (std::vector<LogLine>{
          {LogLevel::Error, "SoundSource of 'Gun' has no clip to play"},
          {LogLevel::Error, "SoundSource of 'Gun' is not active and enabled: nothing to play"},
          {LogLevel::Error,
           "SoundSource of 'Gun' is not active and enabled: nothing to play a one-shot"},
          {LogLevel::Error, "SoundSource of 'Gun' is not active and enabled: nothing to play"},
      }));
  EXPECT_TRUE(audio().voices().empty());
}

TEST_F(SoundSourceTest, TheVoicesOfADestroyedSourceEnd) {
  SoundSource& gun = source();
  gun.setClip(clipOfFrames(audio(), "bang", 100 * kFrame));
  gun.play();
  gun.playOneShot(gun.clip());
  // Started by the system and not by the source, so this is the voice that must survive. The play
  // voice and the one-shot of the gun are gone after the next frame.
  audio().playOneShot(gun.clip());
  engine().destroy(gun.object());
  engine().runFrame();
  ASSERT_EQ(audio().voices().size(), 1u);
  EXPECT_FALSE(audio().voices()[0].fromSource);
}

TEST_F(SoundSourceTest, TheSystemsOwnOneShotsBelongToNoSource) {
  const AudioClipPtr bang = clipOfFrames(audio(), "bang", 2 * kFrame);
  audio().playOneShot(bang, 0.5f);
  audio().playOneShot("bang");
  // An unknown name writes an error line and starts no voice, so the count below stays at two.
  audio().playOneShot("nothing");
  ASSERT_EQ(audio().voices().size(), 2u);
  EXPECT_EQ(audio().voices()[0].source.get(), nullptr);
  EXPECT_EQ(audio().voices()[0].volumeScale, 0.5f);
  EXPECT_EQ(engine().log().lines(),
            (std::vector<LogLine>{{LogLevel::Error, "No audio clip 'nothing'"}}));
  engine().runFrames(2);
  EXPECT_TRUE(audio().voices().empty());
}

TEST_F(SoundSourceTest, ADurationOnlyClipPlaysForItsLength) {
  SoundSource& s = source("Narration");
  s.setClip(audio().addClip(AudioClip::silent("speech", 0.5)));
  s.play();
  // Half a second is 30 frames at 60 a second. This runs 29 of them, and the single frame after it
  // brings the clip to its end.
  engine().runFor(0.5 - 1.0 / 60.0);
  EXPECT_TRUE(s.isPlaying());
  engine().runFrame();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(SoundSourceTest, FindAllSourcesGivesTheEnabledSourcesOnActiveObjects) {
  SoundSource& heard = source("Heard");
  SoundSource& disabled = source("Disabled");
  disabled.setEnabled(false);
  SoundSource& onInactive = source("Inactive");
  onInactive.object().setActive(false);
  SceneObject& parent = engine().createObject("Parent");
  // The child is active itself, but its parent is switched off below, which is enough to keep its
  // source out of the list.
  SceneObject& child = parent.createChild("Child");
  auto& underInactive = child.addComponent<SoundSource>();
  parent.setActive(false);
  SoundSource& second = source("Second");

  EXPECT_EQ(audio().findAllSources(), (std::vector<SoundSource*>{&heard, &second}));
  parent.setActive(true);
  disabled.setEnabled(true);
  // Sources that come back take their place in scene order and are not put at the end. The one on
  // the inactive object was never switched on again and stays out.
  EXPECT_EQ(audio().findAllSources(),
            (std::vector<SoundSource*>{&heard, &disabled, &underInactive, &second}));
}

TEST_F(SoundSourceTest, SettingAClipByNameUsesTheLibrary) {
  SoundSource& gun = source();
  gun.setClip("shot");
  ASSERT_NE(gun.clip(), nullptr);
  EXPECT_EQ(gun.clip(), audio().findClip("shot"));
  // A name that is not found clears the clip set before; the source does not keep playing the old
  // one.
  gun.setClip("nothing");
  EXPECT_EQ(gun.clip(), nullptr);
  EXPECT_EQ(engine().log().lines(),
            (std::vector<LogLine>{{LogLevel::Error, "No audio clip 'nothing'"}}));
}

}  // namespace
}  // namespace platform
