#include "platform/input/input_recording.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/storage/json.hpp"

namespace platform {

namespace {

constexpr std::string_view kFormat = "paradrop-input";
constexpr int kVersion = 2;
constexpr int kFirstVersion = 1;
// A recording is a few lines per frame at most; anything far bigger is not one of ours.
constexpr std::uintmax_t kMaxRecordingBytes = 256u * 1024u * 1024u;

Json pair(Vec2 v) {
  return Json::array({v.x, v.y});
}

std::optional<Vec2> readPair(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
      !(*it)[1].is_number())
    return std::nullopt;
  const Vec2 v{(*it)[0].get<float>(), (*it)[1].get<float>()};
  if (!std::isfinite(v.x) || !std::isfinite(v.y))
    return std::nullopt;
  return v;
}

std::optional<InputButton> buttonNamed(const std::string& name) {
  for (int i = 0; i < static_cast<int>(InputButton::Count); ++i) {
    const auto b = static_cast<InputButton>(i);
    if (inputButtonName(b) == name)
      return b;
  }
  return std::nullopt;
}

Json eventLine(const TimedInputEvent& timed) {
  Json line = Json::object();
  line["frame"] = timed.frame;
  const InputEvent& e = timed.event;
  switch (e.kind) {
    case InputEvent::Kind::Move:
      line["move"] = pair(e.value);
      break;
    case InputEvent::Kind::Look:
      line["look"] = pair(e.value);
      break;
    case InputEvent::Kind::Held:
      line["button"] = std::string(inputButtonName(e.button));
      line["held"] = e.held;
      break;
    case InputEvent::Kind::ReleaseAll:
      line["releaseAll"] = true;
      break;
    case InputEvent::Kind::Pointer:
      line["pointer"] = e.phase == PointerPhase::Down ? "down" : "up";
      line["at"] = pair(e.value);
      break;
  }
  return line;
}

// The event of one line, or a reason it is not one.
std::optional<TimedInputEvent> parseEvent(const Json& line, std::string& why) {
  if (!line.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  auto frame = line.find("frame");
  if (frame == line.end() || !frame->is_number_unsigned()) {
    why = "no frame count";
    return std::nullopt;
  }
  TimedInputEvent out;
  out.frame = frame->get<std::uint64_t>();
  InputEvent& e = out.event;
  if (line.contains("move") || line.contains("look")) {
    const bool move = line.contains("move");
    auto v = readPair(line, move ? "move" : "look");
    if (!v) {
      why = "the stick or look value is not two finite numbers";
      return std::nullopt;
    }
    e.kind = move ? InputEvent::Kind::Move : InputEvent::Kind::Look;
    e.value = *v;
  } else if (line.contains("button")) {
    auto name = readString(line, "button");
    auto held = readBool(line, "held");
    auto button = name ? buttonNamed(*name) : std::nullopt;
    if (!button || !held) {
      why = "a button line needs a known button name and a held flag";
      return std::nullopt;
    }
    e.kind = InputEvent::Kind::Held;
    e.button = *button;
    e.held = *held;
  } else if (line.contains("releaseAll")) {
    e.kind = InputEvent::Kind::ReleaseAll;
  } else if (line.contains("pointer")) {
    auto phase = readString(line, "pointer");
    auto at = readPair(line, "at");
    if (!phase || (*phase != "down" && *phase != "up") || !at) {
      why = "a pointer line needs \"down\" or \"up\" and a point";
      return std::nullopt;
    }
    e.kind = InputEvent::Kind::Pointer;
    e.phase = *phase == "down" ? PointerPhase::Down : PointerPhase::Up;
    e.value = *at;
  } else {
    why = "no input in the line";
    return std::nullopt;
  }
  return out;
}

}  // namespace

std::string recordingToText(const InputRecording& recording) {
  Json header = Json::object();
  header["recording"] = std::string(kFormat);
  header["version"] = kVersion;
  header["seed"] = recording.seed;
  header["scene"] = recording.scene;
  if (recording.fps)
    header["fps"] = *recording.fps;
  std::string text = header.dump() + "\n";
  // Writes and frame lengths in frame order; a length goes before the writes of its frame count,
  // which a replay feeds after asking for it (either order replays the same).
  std::size_t length = 0;
  auto lengthsUpTo = [&](std::uint64_t frame) {
    for (; length < recording.frameLengths.size() && recording.frameLengths[length].frame <= frame;
         ++length) {
      Json line = Json::object();
      line["frame"] = recording.frameLengths[length].frame;
      line["seconds"] = recording.frameLengths[length].seconds;
      text += line.dump() + "\n";
    }
  };
  for (const TimedInputEvent& e : recording.events) {
    lengthsUpTo(e.frame);
    text += eventLine(e).dump() + "\n";
  }
  lengthsUpTo(UINT64_MAX);
  if (recording.frames) {
    Json end = Json::object();
    end["frames"] = *recording.frames;
    text += end.dump() + "\n";
  }
  return text;
}

std::optional<InputRecording> recordingFromText(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  InputRecording recording;
  std::size_t number = 0;
  std::uint64_t lastFrame = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (raw.empty())
      continue;
    auto line = parseJson(raw);
    const std::string at = "line " + std::to_string(number) + ": ";
    if (!line) {
      error = at + "not JSON";
      return std::nullopt;
    }
    if (number == 1) {
      auto format = readString(*line, "recording");
      auto version = readInt(*line, "version");
      auto scene = readString(*line, "scene");
      auto seed = line->is_object() ? line->find("seed") : line->end();
      if (!format || *format != kFormat || !version || *version < kFirstVersion ||
          *version > kVersion || !scene || seed == line->end() || !seed->is_number_unsigned()) {
        error = at + "not a paradrop input recording (version 1 or 2)";
        return std::nullopt;
      }
      recording.scene = *scene;
      recording.seed = seed->get<std::uint64_t>();
      if (line->contains("fps")) {
        auto fps = readFloat(*line, "fps");
        if (!fps || !(*fps >= 1.0f) || *fps > 1000.0f) {
          error = at + "the fps is not a number from 1 to 1000";
          return std::nullopt;
        }
        recording.fps = *fps;
      }
      continue;
    }
    if (recording.frames) {
      error = at + "a line after the frame count, which ends a recording";
      return std::nullopt;
    }
    if (line->is_object() && line->contains("frames")) {
      auto frames = line->find("frames");
      if (!frames->is_number_unsigned() || frames->get<std::uint64_t>() < lastFrame) {
        error = at + "the frame count is not a whole number at least the last frame's";
        return std::nullopt;
      }
      recording.frames = frames->get<std::uint64_t>();
      continue;
    }
    if (line->is_object() && line->contains("seconds")) {
      auto frame = line->find("frame");
      auto seconds = readFloat(*line, "seconds");
      // As long as the window's longest frame, and never none: time must move on.
      if (frame == line->end() || !frame->is_number_unsigned() || !seconds || !(*seconds > 0.0f) ||
          *seconds > 1.0f) {
        error = at + "a frame length needs a frame count and seconds above 0 and at most 1";
        return std::nullopt;
      }
      const std::uint64_t frameAt = frame->get<std::uint64_t>();
      if (frameAt < lastFrame ||
          (!recording.frameLengths.empty() && frameAt <= recording.frameLengths.back().frame)) {
        error = at + "frame counts go backwards";
        return std::nullopt;
      }
      lastFrame = frameAt;
      recording.frameLengths.push_back({frameAt, static_cast<double>(*seconds)});
      continue;
    }
    std::string why;
    auto event = parseEvent(*line, why);
    if (!event) {
      error = at + why;
      return std::nullopt;
    }
    if (event->frame < lastFrame) {
      error = at + "frame counts go backwards";
      return std::nullopt;
    }
    lastFrame = event->frame;
    recording.events.push_back(*event);
  }
  if (number == 0) {
    error = "line 1: empty recording";
    return std::nullopt;
  }
  return recording;
}

bool writeRecording(const std::filesystem::path& path, const InputRecording& recording,
                    std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << recordingToText(recording);
  out.flush();
  if (!out) {
    error = "could not write the recording " + path.string();
    return false;
  }
  return true;
}

std::optional<InputRecording> readRecording(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "could not read the recording " + path.string();
    return std::nullopt;
  }
  if (size > kMaxRecordingBytes) {
    error = "the recording " + path.string() + " is too large";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    error = "could not read the recording " + path.string();
    return std::nullopt;
  }
  std::string why;
  auto recording = recordingFromText(text.str(), why);
  if (!recording)
    error = path.string() + ", " + why;
  return recording;
}

void InputReplay::feed(Input& input, std::uint64_t frameCount) {
  while (next_ < events_.size() && events_[next_].frame <= frameCount)
    input.apply(events_[next_++].event);
}

std::optional<double> InputReplay::frameSeconds(std::uint64_t frameCount) {
  while (nextLength_ < lengths_.size() && lengths_[nextLength_].frame < frameCount)
    ++nextLength_;
  if (nextLength_ < lengths_.size() && lengths_[nextLength_].frame == frameCount)
    return lengths_[nextLength_++].seconds;
  return std::nullopt;
}

}  // namespace platform
