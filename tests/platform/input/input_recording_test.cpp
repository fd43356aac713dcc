// Recordings as files: what a run writes is what a replay reads back, frame lengths and the
// run's length included, streamed as the run goes; old files still read; damaged lines are
// refused with their number; a target that is no file never holds a run.

#include "platform/input/input_recording.hpp"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/fresh_engine.hpp"
#include "tests/support/hang_guard.hpp"
#include "tests/support/temp_folder.hpp"

namespace platform {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

// Makes a repeatable mix of moves, Fire changes and pointer positions, four writes to a frame:
// indices 0 to 3 fall on frame 0, 4 to 7 on frame 1. The values are exact in a float, so events
// can be compared for equality after a trip through text.
std::vector<TimedInputEvent> someWrites(std::size_t count) {
  std::vector<TimedInputEvent> events;
  for (std::size_t i = 0; i < count; ++i) {
    InputEvent e;
    switch (i % 3) {
      case 0:
        e = {.kind = InputEvent::Kind::Move, .value = {0.5f, -1.0f}};
        break;
      case 1:
        // Only i = 1, 4, 7 and so on come here, so the parity alternates: released at 1, held at
        // 4, released at 7.
        e = {.kind = InputEvent::Kind::Held, .button = InputButton::Fire, .held = i % 2 == 0};
        break;
      default:
        e = {.kind = InputEvent::Kind::Pointer, .value = {960.0f, 540.0f}};
        break;
    }
    events.push_back({i / 4, e});
  }
  return events;
}

InputRecording recordingOf(std::uint64_t seed, std::string scene,
                           std::vector<TimedInputEvent> events) {
  InputRecording r;
  r.seed = seed;
  r.scene = std::move(scene);
  r.events = std::move(events);
  return r;
}

// The temporary file a writer streams into, beside its target.
std::optional<std::filesystem::path> temporaryBeside(const TempFolder& folder) {
  // A writer's temporary file is known by ".tmp-" somewhere in its name. The first match is enough
  // because the folder has one writer at a time; nullopt means none is there.
  for (const std::string& name : folder.names()) {
    if (name.find(".tmp-") != std::string::npos)
      return folder / name;
  }
  return std::nullopt;
}

TEST(RecordingWriterTest, StreamsToItsFileAndCommitsTheSameTextAsAWholeRecording) {
  TempFolder folder;
  const auto file = folder / "run.jsonl";
  // The older content lets the test tell an untouched target, before commit, from a replaced one
  // after it.
  writeBytes(file, "an older recording\n");
  const std::vector<TimedInputEvent> events = someWrites(200'000);
  RecordingWriter writer(file, 7, "SplashScreen", std::nullopt);
  ASSERT_TRUE(writer.ok()) << writer.error();
  // Steps of three do not line up with the four writes of a frame, so a frame can be split between
  // appends: write 3 belongs to frame 0 but arrives with 4 and 5 of frame 1. The last step holds
  // only two writes, as 200,000 is 3 * 66,666 + 2, hence the min.
  for (std::size_t i = 0; i < events.size(); i += 3) {
    const std::size_t end = std::min(events.size(), i + 3);  // a few writes a frame
    writer.append(std::span(events).subspan(i, end - i));
  }
  // The writes are on disk as the run goes, not in memory; the target is untouched until the end.
  const auto temporary = temporaryBeside(folder);
  ASSERT_TRUE(temporary);
  InputRecording recording;
  recording.seed = 7;
  recording.scene = "SplashScreen";
  recording.events = events;
  const std::string whole = recordingToText(recording);
  // Less than 128 KiB may still be waiting in memory before commit. The unsigned subtraction
  // cannot wrap, since 200,000 lines of text are far longer than that.
  EXPECT_GT(std::filesystem::file_size(*temporary), whole.size() - 128 * 1024);
  EXPECT_EQ(readBytes(file), "an older recording\n");

  ASSERT_TRUE(writer.commit()) << writer.error();
  EXPECT_EQ(readBytes(file), whole);
  // After commit the temporary name is gone and only the target is left.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"run.jsonl"});
  std::string error;
  const auto back = readRecording(file, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->events, events);
}

TEST(RecordingWriterTest, TheFileIsTheOwnersAlone) {
  TempFolder folder;
  // Under a umask of 022 a file created with the usual 0666 would come out as 0644, readable by
  // everyone. Getting 0600 therefore shows that the writer asks for the narrower mode itself. The
  // umask belongs to the whole process, so it is put back afterwards.
  const mode_t previous = ::umask(022);
  std::string error;
  ASSERT_TRUE(writeRecording(folder / "run.jsonl", recordingOf(1, "demo", someWrites(3)), error))
      << error;
  ::umask(previous);
  struct stat info {};
  ASSERT_EQ(::stat((folder / "run.jsonl").c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(RecordingWriterTest, ATargetThatIsNoFileIsRefusedBeforeTheRunAndNothingWaits) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "folder");
  const struct {
    std::filesystem::path path;
    std::string error;
  } cases[] = {
      {folder / "pipe", "the recording " + (folder / "pipe").string() +
                            " cannot be written: it is a pipe, not a regular file"},
      {folder / "folder",
       "the recording " + (folder / "folder").string() + " cannot be written: it is a folder"},
      {folder / "missing" / "run.jsonl",
       "could not write the recording " + (folder / "missing" / "run.jsonl").string() +
           " (creating a temporary file: No such file or directory)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Opening a pipe for writing normally blocks until someone opens it for reading, and nobody
    // does here. The guard covers the constructor as well as the append and commit that follow.
    const test::HangGuard guard("recording to " + c.path.string());
    RecordingWriter writer(c.path, 1, "demo", std::nullopt);
    EXPECT_FALSE(writer.ok());
    EXPECT_EQ(writer.error(), c.error);
    // A writer that failed at the start still accepts calls: append has no effect on the folder,
    // commit returns false, and the first error is kept word for word.
    writer.append(someWrites(10));
    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(writer.error(), c.error);
  }
  // Neither a temporary file nor the missing parent folder has been created.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"folder", "pipe"}));
}

TEST(RecordingWriterTest, AWriteThatFailsOrARunThatDiesLeavesTheOldFile) {
  TempFolder folder;
  const auto file = folder / "run.jsonl";
  writeBytes(file, "the old recording\n");
  {
    RecordingWriter writer(file, 1, "demo", std::nullopt, {.failAfterBytes = 100 * 1024});
    // 20,000 lines of more than ten bytes each pass the 102,400 byte limit, so the failure already
    // shows in ok() after the append, before commit is tried.
    writer.append(someWrites(20'000));
    EXPECT_FALSE(writer.ok());
    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(writer.error(),
              "could not write the recording " + file.string() + " (writing: Input/output error)");
  }
  {
    // Never committed, as when the run ends in a crash that still unwinds.
    RecordingWriter writer(file, 1, "demo", std::nullopt);
    writer.append(someWrites(20'000));
  }
  // Both writers have gone out of scope by now, so this also checks that destroying an uncommitted
  // writer removes its temporary file.
  EXPECT_EQ(readBytes(file), "the old recording\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"run.jsonl"});
}

TEST(RecordingTextTest, TextWithoutAHeaderIsNoRecording) {
  const std::string header =
      R"({"recording":"paradrop-input","version":1,"seed":3,"scene":"demo"})";
  const struct {
    const char* what;
    std::string text;
    // With nullopt the text must be read successfully, and the seed and scene are checked instead.
    std::optional<std::string> error;
  } cases[] = {
      {"nothing", "", "line 1: empty recording"},
      {"one newline", "\n", "empty recording: 1 blank line and no header"},
      {"blank lines", "\n\r\n\n", "line 2: not JSON"},
      {"three newlines", "\n\n\n", "empty recording: 3 blank lines and no header"},
      {"a header after a blank line", "\n" + header + "\n", std::nullopt},
      {"a header alone", header, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const auto recording = recordingFromText(c.text, error);
    if (c.error) {
      EXPECT_FALSE(recording);
      EXPECT_EQ(error, *c.error);
    } else {
      ASSERT_TRUE(recording) << error;
      EXPECT_EQ(recording->scene, "demo");
      EXPECT_EQ(recording->seed, 3u);
    }
  }
}

TEST(RecordingTextTest, ReadingAPipeOrAFolderFailsAtOnce) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "folder");
  const struct {
    std::filesystem::path path;
    std::string error;
  } cases[] = {
      {folder / "pipe", "could not read the recording " + (folder / "pipe").string() +
                            " (it is a pipe, not a regular file)"},
      {folder / "folder",
       "could not read the recording " + (folder / "folder").string() + " (it is a folder)"},
      {folder / "missing", "could not read the recording " + (folder / "missing").string() +
                               " (there is no such file)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Opening a pipe for reading normally blocks until a writer opens it, so the reader has to
    // find out what the path is before it waits on it.
    const test::HangGuard guard("reading the recording " + c.path.string());
    std::string error;
    EXPECT_FALSE(readRecording(c.path, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(InputRecordingTest, TakingTheRecordedWritesHandsThemOverOnce) {
  test::FreshEngine fresh;
  Input& input = fresh.engine.system<Input>();
  input.setRecording(true);
  input.setHeld(InputButton::Jump, true);
  input.tap({1.0f, 2.0f});
  const std::vector<TimedInputEvent> first = input.takeRecorded();
  // The button makes one write and the tap two.
  EXPECT_EQ(first.size(), 3u);
  EXPECT_TRUE(input.recorded().empty());
  // Writes are stamped with the frame count, which starts at 0, so one frame has to run for the
  // release to carry frame 1. Recording stays on after the first take.
  fresh.engine.runFrame();
  input.setHeld(InputButton::Jump, false);
  const std::vector<TimedInputEvent> second = input.takeRecorded();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].frame, 1u);
  EXPECT_TRUE(input.takeRecorded().empty());
}

// A run with writes sharing a frame (5 and 8), frame lengths for only some frames, and both
// optional values, fps and frames, filled in.
InputRecording windowRun() {
  InputRecording r;
  r.seed = 7;
  r.scene = "MainMenu";
  r.fps = 60.0;
  r.events = {{3, {.kind = InputEvent::Kind::Move, .value = {0.0f, 1.0f}}},
              {5, {.kind = InputEvent::Kind::Pointer, .value = {960.0f, 540.0f}}},
              {5, {.kind = InputEvent::Kind::Held, .button = InputButton::Fire, .held = true}},
              {6, {.kind = InputEvent::Kind::Held, .button = InputButton::Aim, .held = true}},
              {8, {.kind = InputEvent::Kind::ReleaseAll}},
              {8, {.kind = InputEvent::Kind::FocusLost}}};
  // Lengths a float holds exactly, as a real-time clock gives them.
  r.frameLengths = {{0, 0.25}, {5, static_cast<float>(0.0171)}, {9, static_cast<float>(0.02)}};
  // Twelve frames, 0 to 11, run past the last write on 8 and the last length on 9, so the count
  // cannot be worked out from the other lines.
  r.frames = 12;
  return r;
}

TEST(InputRecording, WhatIsWrittenIsReadBackFrameLengthsAndLengthIncluded) {
  const InputRecording written = windowRun();
  // Streamed to a file as a run writes it, it is the same text as the whole recording at once.
  TempFolder folder;
  std::string error;
  ASSERT_TRUE(writeRecording(folder / "window.rec", written, error)) << error;
  EXPECT_EQ(readBytes(folder / "window.rec"), recordingToText(written));
  const auto read = readRecording(folder / "window.rec", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->seed, 7u);
  EXPECT_EQ(read->scene, "MainMenu");
  // Comparing an optional with a plain value fails when it is empty, so this checks that the fps
  // is present too, as the frame count check below does.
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
    // Frames are asked for in rising order, as a run would. A frame without a recorded length
    // gives an empty optional and is left out of the list.
    if (auto seconds = replay.frameSeconds(frame))
      given.emplace_back(frame, *seconds);
  }
  // The casts are needed for an exact match: 0.0171 as a double differs from the nearest float,
  // which is what the recording holds.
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
  // Values the older header does not carry stay empty rather than becoming zero, so a reader can
  // tell that they were not recorded.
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
    // Searching backwards from position 0 can match only at the start, so each case gives just the
    // beginning of its message.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.body << " gave: " << error;
  }
  // These are pasted in as raw JSON: two numbers just outside the range 1 to 1000, and a string
  // that keeps its quotes.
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
