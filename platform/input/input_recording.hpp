#pragma once
// Recordings of the player's input, for replays that repeat a run exactly: the same seed, the
// same start scene and the same writes before the same frames give the same log, byte for byte.
//
// The file is JSON lines. The first line names the run:
//   {"recording":"paradrop-input","version":1,"seed":7,"scene":"SplashScreen"}
// and every other line is one write and the frame count it was made at:
//   {"frame":12,"move":[0.0,1.0]}        {"frame":12,"look":[1.5,-0.25]}
//   {"frame":30,"button":"fire","held":true}
//   {"frame":31,"pointer":"down","at":[960.0,540.0]}    {"frame":40,"releaseAll":true}

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input.hpp"

namespace platform {

struct InputRecording {
  std::uint64_t seed = 1;
  std::string scene;
  std::vector<TimedInputEvent> events;  // in the order they were written
};

std::string recordingToText(const InputRecording& recording);
// The recording in `text`; nullopt with `error` set ("line 3: ...") when a line is not one.
std::optional<InputRecording> recordingFromText(const std::string& text, std::string& error);

// File forms of the two above; errors name the file.
bool writeRecording(const std::filesystem::path& path, const InputRecording& recording,
                    std::string& error);
std::optional<InputRecording> readRecording(const std::filesystem::path& path, std::string& error);

// Feeds a recording back into a run: call feed() before each frame. Every write whose frame
// count has been reached goes through Input::apply, in its recorded order.
class InputReplay {
 public:
  explicit InputReplay(std::vector<TimedInputEvent> events) : events_(std::move(events)) {}
  void feed(Input& input, std::uint64_t frameCount);
  bool finished() const { return next_ >= events_.size(); }

 private:
  std::vector<TimedInputEvent> events_;
  std::size_t next_ = 0;
};

}  // namespace platform
