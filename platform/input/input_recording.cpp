/*
 * Turns recorded input into JSON lines and back, and feeds it into an Input again. The line
 * builders and inFrameOrder serve both recordingToText and RecordingWriter, which is why text and
 * file agree. Reading runs from readRecording through recordingFromText, which handles the header,
 * frame lengths and the closing count itself and leaves input lines to parseEvent. InputReplay
 * then walks the two resulting lists with a cursor each, so it relies on the frame order that the
 * parser enforces.
 */
#include "platform/input/input_recording.hpp"

#include <cmath>
#include <sstream>

#include "platform/engine/file_kind.hpp"
#include "platform/storage/file_io.hpp"
#include "platform/storage/json.hpp"

namespace platform {

namespace {

constexpr std::string_view kFormat = "paradrop-input";
constexpr int kVersion = 2;
// The reader takes kFirstVersion up to kVersion, while headerLine writes kVersion alone.
constexpr int kFirstVersion = 1;
// A recording is a few lines per frame at most; anything far bigger is not one of ours.
constexpr std::size_t kMaxRecordingBytes = 256u * 1024u * 1024u;
// What the writer gathers before it hands a piece to the file.
constexpr std::size_t kBufferBytes = 64u * 1024u;

Json pair(Vec2 v) {
  return Json::array({v.x, v.y});
}

std::optional<Vec2> readPair(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
      !(*it)[1].is_number())
    return std::nullopt;
  // Finiteness is tested after the narrowing to float, so a number that fits a double but
  // overflows a float is refused as well.
  const Vec2 v{(*it)[0].get<float>(), (*it)[1].get<float>()};
  if (!std::isfinite(v.x) || !std::isfinite(v.y))
    return std::nullopt;
  return v;
}

std::optional<InputButton> buttonNamed(const std::string& name) {
  // Compares against the same inputButtonName that eventLine writes with, so the names survive a
  // round trip. Count is left out of the search, and an unknown name gives nullopt.
  for (int i = 0; i < static_cast<int>(InputButton::Count); ++i) {
    const auto b = static_cast<InputButton>(i);
    if (inputButtonName(b) == name)
      return b;
  }
  return std::nullopt;
}

std::string headerLine(std::uint64_t seed, std::string_view scene, std::optional<double> fps) {
  Json header = Json::object();
  header["recording"] = std::string(kFormat);
  header["version"] = kVersion;
  header["seed"] = seed;
  header["scene"] = std::string(scene);
  // An unknown rate leaves the key out altogether, which the parser reads back as an empty fps.
  if (fps)
    header["fps"] = *fps;
  // The indent of -1 keeps the header on one line, as the line-based reader needs. With the
  // replace handler, a scene name holding invalid UTF-8 gets replacement characters where the
  // default handler would throw.
  return header.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string lengthLine(const FrameLength& length) {
  Json line = Json::object();
  line["frame"] = length.frame;
  line["seconds"] = length.seconds;
  return line.dump() + "\n";
}

std::string framesLine(std::uint64_t frames) {
  Json line = Json::object();
  line["frames"] = frames;
  return line.dump() + "\n";
}

// A whole recording's writes and frame lengths in frame order (a length before the writes of its
// frame count; a replay reads either order the same).
template <class OnEvent, class OnLength>
void inFrameOrder(const InputRecording& recording, OnEvent&& onEvent, OnLength&& onLength) {
  // Merges two lists that must each be in frame order already; this index only moves forward. With
  // lengths at 3 and 5 and writes at 3 and 4, the output is length 3, write 3, write 4, length 5.
  std::size_t length = 0;
  auto lengthsUpTo = [&](std::uint64_t frame) {
    for (; length < recording.frameLengths.size() && recording.frameLengths[length].frame <= frame;
         ++length)
      onLength(recording.frameLengths[length]);
  };
  for (const TimedInputEvent& e : recording.events) {
    lengthsUpTo(e.frame);
    onEvent(e);
  }
  // Hands out the lengths that come after the last write, or the whole list when there are no
  // writes.
  lengthsUpTo(UINT64_MAX);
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
    case InputEvent::Kind::FocusLost:
      line["focusLost"] = true;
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
  // Only a non-negative whole number parses as unsigned, so -1 and 12.0 are both refused here.
  if (frame == line.end() || !frame->is_number_unsigned()) {
    why = "no frame count";
    return std::nullopt;
  }
  TimedInputEvent out;
  out.frame = frame->get<std::uint64_t>();
  InputEvent& e = out.event;
  // The first key found decides the kind: a line holding both move and look reads as a move, and
  // keys not asked for are ignored.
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
    // The key alone marks the event; its value is not looked at, and the same goes for focusLost.
    e.kind = InputEvent::Kind::ReleaseAll;
  } else if (line.contains("focusLost")) {
    e.kind = InputEvent::Kind::FocusLost;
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
  std::string text = headerLine(recording.seed, recording.scene, recording.fps);
  inFrameOrder(
      recording, [&text](const TimedInputEvent& e) { text += eventLine(e).dump() + "\n"; },
      [&text](const FrameLength& l) { text += lengthLine(l); });
  if (recording.frames)
    text += framesLine(*recording.frames);
  return text;
}

// Goes line by line through three stages: the header, then writes and frame lengths, then at most
// one frame count. The first bad line ends the parse, and nothing of what was read so far is
// returned.
std::optional<InputRecording> recordingFromText(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  InputRecording recording;
  std::size_t number = 0;
  bool headed = false;
  // Shared by writes and frame lengths, so the two kinds of line must be in order with each other
  // and not just among themselves.
  std::uint64_t lastFrame = 0;
  while (std::getline(in, raw)) {
    // Counted before blank lines are skipped, so the number in an error matches the line in the
    // file.
    ++number;
    if (raw.empty())
      continue;
    auto line = parseJson(raw);
    const std::string at = "line " + std::to_string(number) + ": ";
    if (!line) {
      error = at + "not JSON";
      return std::nullopt;
    }
    if (!headed) {
      auto format = readString(*line, "recording");
      auto version = readInt(*line, "version");
      auto scene = readString(*line, "scene");
      // A line that is no object yields end() here, so the check below treats it like a header
      // without a seed.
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
      headed = true;
      continue;
    }
    // Blank lines were skipped above, so they may still follow the count.
    if (recording.frames) {
      error = at + "a line after the frame count, which ends a recording";
      return std::nullopt;
    }
    if (line->is_object() && line->contains("frames")) {
      auto frames = line->find("frames");
      // Equality is allowed because a write made after the last frame carries the full count:
      // after a write at 40, a count of 40 passes and 39 is refused.
      if (!frames->is_number_unsigned() || frames->get<std::uint64_t>() < lastFrame) {
        error = at + "the frame count is not a whole number at least the last frame's";
        return std::nullopt;
      }
      recording.frames = frames->get<std::uint64_t>();
      continue;
    }
    // Tested before parseEvent, so a line with seconds is taken as a frame length whatever else it
    // holds.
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
      // A length may share its count with a write, but not with another length, since a frame has
      // one duration. After a write at 12, a length at 12 passes and a second length at 12 fails.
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
    // Equal counts are fine: several writes can fall between two frames, and they keep their order
    // in the file.
    if (event->frame < lastFrame) {
      error = at + "frame counts go backwards";
      return std::nullopt;
    }
    lastFrame = event->frame;
    recording.events.push_back(*event);
  }
  // Blank lines alone would otherwise pass for a recording of no scene at all.
  if (!headed) {
    error = number == 0 ? "line 1: empty recording"
                        : "empty recording: " + std::to_string(number) + " blank line" +
                              (number == 1 ? "" : "s") + " and no header";
    return std::nullopt;
  }
  return recording;
}

RecordingWriter::RecordingWriter(const std::filesystem::path& path, std::uint64_t seed,
                                 std::string_view scene, std::optional<double> fps,
                                 FileSystemFaults faults)
    : path_(path) {
  // Checked before the file is opened. On this path file_ stays empty, and the error that is set
  // keeps the other methods from touching it.
  if (const auto problem = outputFileProblem(path)) {
    error_ = "the recording " + path.string() + " cannot be written: " + *problem;
    return;
  }
  file_.emplace(path, faults);
  if (!file_->ok()) {
    failed(file_->problem());
    return;
  }
  buffer_.reserve(kBufferBytes);
  // The header only enters the buffer here; it reaches the file with the first flush.
  buffer_ = headerLine(seed, scene, fps);
}

void RecordingWriter::failed(const std::string& problem) {
  // The first problem is the one kept. The message is built before file_ is reset, as the problem
  // text may belong to that object.
  if (error_.empty())
    error_ = "could not write the recording " + path_.string() + " (" + problem + ")";
  file_.reset();
  buffer_ = std::string();
}

void RecordingWriter::flushBuffer() {
  // ok() also guards the use of file_, which is empty after a failure.
  if (!ok() || buffer_.empty())
    return;
  if (!file_->write(buffer_)) {
    failed(file_->problem());
    return;
  }
  buffer_.clear();
}

void RecordingWriter::appendLine(const std::string& line) {
  if (!ok())
    return;
  buffer_ += line;
  // The check follows the append, so lines are not split between writes and the buffer may pass
  // the limit by part of one line.
  if (buffer_.size() >= kBufferBytes)
    flushBuffer();
}

void RecordingWriter::append(const TimedInputEvent& event) {
  appendLine(eventLine(event).dump() + "\n");
}

void RecordingWriter::append(const FrameLength& length) {
  appendLine(lengthLine(length));
}

void RecordingWriter::append(std::span<const TimedInputEvent> events) {
  for (const TimedInputEvent& event : events)
    append(event);
}

bool RecordingWriter::commit(std::optional<std::uint64_t> frames) {
  // Has to be the last line added, since the parser refuses anything but blank lines after it.
  if (frames)
    appendLine(framesLine(*frames));
  flushBuffer();
  // Catches a failure from this flush and from any earlier append, none of which report one
  // themselves.
  if (!ok())
    return false;
  // A folder that could not be synced still holds the whole file; only a power cut could undo
  // it, and the recording is no player's progress.
  if (file_->commit() == AtomicFileWriter::Outcome::Failed) {
    failed(file_->problem());
    return false;
  }
  // A successful commit is the last use of a writer: there is no file to append to from here on.
  file_.reset();
  return true;
}

bool writeRecording(const std::filesystem::path& path, const InputRecording& recording,
                    std::string& error) {
  // No check is needed after construction: a writer that failed ignores the appends, and commit()
  // returns false with the first error still held.
  RecordingWriter writer(path, recording.seed, recording.scene, recording.fps);
  inFrameOrder(
      recording, [&writer](const TimedInputEvent& e) { writer.append(e); },
      [&writer](const FrameLength& l) { writer.append(l); });
  if (writer.commit(recording.frames))
    return true;
  error = writer.error();
  return false;
}

std::optional<InputRecording> readRecording(const std::filesystem::path& path, std::string& error) {
  const ReadResult file = readFile(path, kMaxRecordingBytes);
  switch (file.status) {
    case ReadStatus::Ok:
      break;
    case ReadStatus::Missing:
      error = "could not read the recording " + path.string() + " (there is no such file)";
      return std::nullopt;
    case ReadStatus::Unreadable:
      error = "could not read the recording " + path.string() + " (" + file.reason + ")";
      return std::nullopt;
    case ReadStatus::TooLarge:
      error = "the recording " + path.string() + " is too large (" + file.reason + ")";
      return std::nullopt;
  }
  std::string why;
  auto recording = recordingFromText(file.bytes, why);
  if (!recording)
    error = path.string() + ", " + why;
  return recording;
}

void InputReplay::feed(Input& input, std::uint64_t frameCount) {
  // Using <= also delivers writes from counts that were passed over. With writes at 0, 0 and 2,
  // feed(0) applies two, feed(1) none and feed(2) the third.
  while (next_ < events_.size() && events_[next_].frame <= frameCount)
    input.apply(events_[next_++].event);
}

std::optional<double> InputReplay::frameSeconds(std::uint64_t frameCount) {
  // Drops lengths for frames already gone by, so one that was not asked for cannot block later
  // ones. With lengths at 3 and 7, asking for 5 discards the first and returns nullopt.
  while (nextLength_ < lengths_.size() && lengths_[nextLength_].frame < frameCount)
    ++nextLength_;
  if (nextLength_ < lengths_.size() && lengths_[nextLength_].frame == frameCount)
    return lengths_[nextLength_++].seconds;
  return std::nullopt;
}

}  // namespace platform
