#pragma once
// Recordings of the player's input, for replays that repeat a run exactly: the same seed, the
// same start scene and the same writes before the same frames give the same log, byte for byte.
//
// The file is JSON lines. The first line names the run and its fixed step:
//   {"recording":"paradrop-input","version":2,"seed":7,"scene":"SplashScreen","fps":60.0}
// and every other line is one write and the frame count it was made at:
//   {"frame":12,"move":[0.0,1.0]}        {"frame":12,"look":[1.5,-0.25]}
//   {"frame":30,"button":"fire","held":true}
//   {"frame":31,"pointer":"down","at":[960.0,540.0]}    {"frame":40,"releaseAll":true}
//   {"frame":40,"focusLost":true}
// or the unscaled length of a frame that did not last the fixed step (a window runs at real
// time): {"frame":41,"seconds":0.0171}; the last line says how many frames the run ran:
//   {"frames":5400}
// Version 1 files (no fps, no frame lengths, no frame count) are still read.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.hpp"
#include "platform/storage/file_io.hpp"

namespace platform {

// A frame that lasted other than the fixed step: the frame count before it ran, and its length.
struct FrameLength {
  std::uint64_t frame = 0;
  double seconds = 0.0;

  bool operator==(const FrameLength&) const = default;
};

struct InputRecording {
  std::uint64_t seed = 1;
  std::string scene;
  std::vector<TimedInputEvent> events;    // in the order they were written
  std::optional<double> fps;              // the run's fixed step rate (version 1: not kept)
  std::vector<FrameLength> frameLengths;  // in frame order
  std::optional<std::uint64_t> frames;    // how many frames the run ran (version 1: not kept)
};

std::string recordingToText(const InputRecording& recording);
// The recording in `text`; nullopt with `error` set ("line 3: ...") when a line is not one.
// Blank lines are skipped; the first other line must be the header.
std::optional<InputRecording> recordingFromText(const std::string& text, std::string& error);

// Writes a recording to its file while the run goes on: the header at once, then each write as
// it is handed over, through a buffer of a few kilobytes into a temporary file beside the target
// that takes the target's place at commit() (see AtomicFileWriter). A run of any length costs
// the same memory, and a run that dies leaves the old file, never a cut-off one. The file is the
// same as recordingToText gives, readable by its owner only.
class RecordingWriter {
 public:
  // A target that is no regular file (a pipe, a folder) is refused here, before the run starts:
  // writing to it could block, or replace something that is not ours.
  RecordingWriter(const std::filesystem::path& path, std::uint64_t seed, std::string_view scene,
                  std::optional<double> fps, FileSystemFaults faults = {});

  // False once anything failed; error() says what, and later calls do nothing.
  bool ok() const { return error_.empty(); }
  void append(const TimedInputEvent& event);
  void append(std::span<const TimedInputEvent> events);
  // The length of a frame that did not last the fixed step, before the writes made after it ran.
  void append(const FrameLength& length);
  // Puts the whole file in place, ended by the number of frames the run ran (when known); false,
  // with error() set, when it could not be (the target is then as it was).
  bool commit(std::optional<std::uint64_t> frames = std::nullopt);
  // "could not write the recording <path> (<step>: <reason>)" or "the recording <path> cannot
  // be written: <reason>".
  const std::string& error() const { return error_; }

 private:
  void flushBuffer();
  void failed(const std::string& problem);
  void appendLine(const std::string& line);

  std::filesystem::path path_;
  std::optional<AtomicFileWriter> file_;
  std::string buffer_;
  std::string error_;
};

// The whole recording at once, through a RecordingWriter; errors name the file.
bool writeRecording(const std::filesystem::path& path, const InputRecording& recording,
                    std::string& error);
// Reads only a regular file (a pipe never holds the run) of a bounded size.
std::optional<InputRecording> readRecording(const std::filesystem::path& path, std::string& error);

// Feeds a recording back into a run: call feed() before each frame. Every write whose frame
// count has been reached goes through Input::apply, in its recorded order; frameSeconds() says
// how long the coming frame lasted when it did not last the fixed step.
class InputReplay {
 public:
  explicit InputReplay(std::vector<TimedInputEvent> events,
                       std::vector<FrameLength> frameLengths = {})
      : events_(std::move(events)), lengths_(std::move(frameLengths)) {}
  void feed(Input& input, std::uint64_t frameCount);
  // The recorded length of the frame that runs at `frameCount`, if it was not the fixed step.
  // Asked once per frame, in frame order.
  std::optional<double> frameSeconds(std::uint64_t frameCount);
  bool finished() const { return next_ >= events_.size(); }

 private:
  std::vector<TimedInputEvent> events_;
  std::vector<FrameLength> lengths_;
  std::size_t next_ = 0;
  std::size_t nextLength_ = 0;
};

}  // namespace platform
