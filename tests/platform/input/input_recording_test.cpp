// Recordings as files: what a run writes is what a replay reads back, frame lengths and the
// run's length included; old files still read; damaged lines are refused with their number.

#include "platform/input/input_recording.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

InputRecording windowRun() {
  InputRecording r;
  r.seed = 7;
  r.scene = "MainMenu";
  r.fps = 60.0;
  r.events = {{3, {.kind = InputEvent::Kind::Move, .value = {0.0f, 1.0f}}},
              {5, {.kind = InputEvent::Kind::Pointer, .value = {960.0f, 540.0f}}},
              {5, {.kind = InputEvent::Kind::Held, .button = InputButton::Fire, .held = true}}};
  // Lengths a float holds exactly, as a real-time clock gives them.
  r.frameLengths = {{0, 0.25}, {5, static_cast<float>(0.0171)}, {9, static_cast<float>(0.02)}};
  r.frames = 12;
  return r;
}

TEST(InputRecording, WhatIsWrittenIsReadBackFrameLengthsAndLengthIncluded) {
  const InputRecording written = windowRun();
  std::string error;
  const auto read = recordingFromText(recordingToText(written), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->seed, 7u);
  EXPECT_EQ(read->scene, "MainMenu");
  EXPECT_EQ(read->fps, 60.0);
  EXPECT_EQ(read->events, written.events);
  EXPECT_EQ(read->frameLengths, written.frameLengths);
  EXPECT_EQ(read->frames, 12u);
}

TEST(InputRecording, AReplayGivesEachFrameItsRecordedLengthAndNoneToTheOthers) {
  const InputRecording r = windowRun();
  InputReplay replay(r.events, r.frameLengths);
  std::vector<std::pair<std::uint64_t, double>> given;
  for (std::uint64_t frame = 0; frame < 12; ++frame) {
    if (auto seconds = replay.frameSeconds(frame))
      given.emplace_back(frame, *seconds);
  }
  const std::vector<std::pair<std::uint64_t, double>> expected = {
      {0, 0.25}, {5, static_cast<float>(0.0171)}, {9, static_cast<float>(0.02)}};
  EXPECT_EQ(given, expected);
}

TEST(InputRecording, AFirstVersionFileStillReadsWithoutLengths) {
  std::string error;
  const auto read = recordingFromText(
      "{\"recording\":\"paradrop-input\",\"version\":1,\"seed\":3,\"scene\":\"demo\"}\n"
      "{\"frame\":4,\"look\":[1.5,-0.25]}\n",
      error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->seed, 3u);
  EXPECT_FALSE(read->fps);
  EXPECT_FALSE(read->frames);
  EXPECT_TRUE(read->frameLengths.empty());
  ASSERT_EQ(read->events.size(), 1u);
}

TEST(InputRecording, DamagedLinesAreRefusedWithTheirNumber) {
  const std::string header =
      "{\"recording\":\"paradrop-input\",\"version\":2,\"seed\":1,\"scene\":\"demo\"}\n";
  struct Case {
    std::string body;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"{\"frame\":2,\"seconds\":0}\n", "line 2: a frame length needs"},
      {"{\"frame\":2,\"seconds\":1.5}\n", "line 2: a frame length needs"},
      {"{\"frame\":2,\"seconds\":\"fast\"}\n", "line 2: a frame length needs"},
      {"{\"seconds\":0.02}\n", "line 2: a frame length needs"},
      {"{\"frame\":5,\"seconds\":0.02}\n{\"frame\":4,\"seconds\":0.02}\n",
       "line 3: frame counts go backwards"},
      {"{\"frame\":5,\"move\":[0,1]}\n{\"frames\":4}\n", "line 3: the frame count is not"},
      {"{\"frames\":4}\n{\"frame\":4,\"move\":[0,1]}\n", "line 3: a line after the frame count"},
      {"{\"frames\":-1}\n", "line 2: the frame count is not"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(recordingFromText(header + c.body, error)) << c.body;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.body << " gave: " << error;
  }
  for (const char* fps : {"0", "1001", "\"sixty\""}) {
    std::string error;
    const std::string text =
        "{\"recording\":\"paradrop-input\",\"version\":2,\"seed\":1,"
        "\"scene\":\"demo\",\"fps\":" +
        std::string(fps) + "}\n";
    EXPECT_FALSE(recordingFromText(text, error)) << fps;
    EXPECT_EQ(error, "line 1: the fps is not a number from 1 to 1000") << fps;
  }
}

}  // namespace
}  // namespace platform
