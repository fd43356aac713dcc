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

std::vector<TimedInputEvent> someWrites(std::size_t count) {
  std::vector<TimedInputEvent> events;
  for (std::size_t i = 0; i < count; ++i) {
    InputEvent e;
    switch (i % 3) {
      case 0:
        e = {.kind = InputEvent::Kind::Move, .value = {0.5f, -1.0f}};
        break;
      case 1:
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

// The temporary file a writer streams into, beside its target.
std::optional<std::filesystem::path> temporaryBeside(const TempFolder& folder) {
  for (const std::string& name : folder.names()) {
    if (name.find(".tmp-") != std::string::npos)
      return folder / name;
  }
  return std::nullopt;
}

TEST(RecordingWriterTest, StreamsToItsFileAndCommitsTheSameTextAsAWholeRecording) {
  TempFolder folder;
  const auto file = folder / "run.jsonl";
  writeBytes(file, "an older recording\n");
  const std::vector<TimedInputEvent> events = someWrites(200'000);
  RecordingWriter writer(file, 7, "SplashScreen");
  ASSERT_TRUE(writer.ok()) << writer.error();
  for (std::size_t i = 0; i < events.size(); i += 3) {
    const std::size_t end = std::min(events.size(), i + 3);  // a few writes a frame
    writer.append(std::span(events).subspan(i, end - i));
  }
  // The writes are on disk as the run goes, not in memory; the target is untouched until the end.
  const auto temporary = temporaryBeside(folder);
  ASSERT_TRUE(temporary);
  const std::string whole = recordingToText({7, "SplashScreen", events});
  EXPECT_GT(std::filesystem::file_size(*temporary), whole.size() - 128 * 1024);
  EXPECT_EQ(readBytes(file), "an older recording\n");

  ASSERT_TRUE(writer.commit()) << writer.error();
  EXPECT_EQ(readBytes(file), whole);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"run.jsonl"});
  std::string error;
  const auto back = readRecording(file, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->events, events);
}

TEST(RecordingWriterTest, TheFileIsTheOwnersAlone) {
  TempFolder folder;
  const mode_t previous = ::umask(022);
  std::string error;
  ASSERT_TRUE(writeRecording(folder / "run.jsonl", {1, "demo", someWrites(3)}, error)) << error;
  ::umask(previous);
  struct stat info {};
  ASSERT_EQ(::stat((folder / "run.jsonl").c_str(), &info), 0);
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
    const test::HangGuard guard("recording to " + c.path.string());
    RecordingWriter writer(c.path, 1, "demo");
    EXPECT_FALSE(writer.ok());
    EXPECT_EQ(writer.error(), c.error);
    writer.append(someWrites(10));
    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(writer.error(), c.error);
  }
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"folder", "pipe"}));
}

TEST(RecordingWriterTest, AWriteThatFailsOrARunThatDiesLeavesTheOldFile) {
  TempFolder folder;
  const auto file = folder / "run.jsonl";
  writeBytes(file, "the old recording\n");
  {
    RecordingWriter writer(file, 1, "demo", {.failAfterBytes = 100 * 1024});
    writer.append(someWrites(20'000));
    EXPECT_FALSE(writer.ok());
    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(writer.error(),
              "could not write the recording " + file.string() + " (writing: Input/output error)");
  }
  {
    // Never committed, as when the run ends in a crash that still unwinds.
    RecordingWriter writer(file, 1, "demo");
    writer.append(someWrites(20'000));
  }
  EXPECT_EQ(readBytes(file), "the old recording\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"run.jsonl"});
}

TEST(RecordingTextTest, TextWithoutAHeaderIsNoRecording) {
  const std::string header =
      R"({"recording":"paradrop-input","version":1,"seed":3,"scene":"demo"})";
  const struct {
    const char* what;
    std::string text;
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
  EXPECT_EQ(first.size(), 3u);
  EXPECT_TRUE(input.recorded().empty());
  fresh.engine.runFrame();
  input.setHeld(InputButton::Jump, false);
  const std::vector<TimedInputEvent> second = input.takeRecorded();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].frame, 1u);
  EXPECT_TRUE(input.takeRecorded().empty());
}

}  // namespace
}  // namespace platform
