#pragma once
// The automation driver's side of one session: one request line in, exactly one reply line out.
// Requests and replies are JSON objects (see docs/DRIVER.md). The session plays the game only as
// a player does: taps, presses and controls go into the input state, and the frames run when a
// request steps them; nothing here calls a game operation directly.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math.hpp"
#include "platform/storage/fwd.hpp"

namespace platform {
class Engine;
}

namespace app {

class DriverSession {
 public:
  // Runs one frame of the game: the run's own (which feeds a replay and keeps a recording), or
  // by default the engine's fixed-step frame.
  using FrameRunner = std::function<void()>;

  // The engine must outlive the session; its log should capture lines (for "log").
  // One step request runs at most `maxStepFrames` frames (about 46 hours at 60 fps by default),
  // so a typo cannot hang the session for ever.
  explicit DriverSession(platform::Engine& engine, std::uint64_t maxStepFrames = 10'000'000,
                         FrameRunner runFrame = {});

  // A request line longer than this is refused before it is parsed (the driver drops it as it
  // streams past, never holding it whole).
  static constexpr std::size_t kMaxLineBytes = 1u << 20;

  // The reply to one request line: never throws, never stops the session by itself.
  std::string handle(std::string_view line);
  // The reply to a line of `bytes` that was too long to read.
  static std::string tooLongReply(std::size_t bytes);
  // Set once a "quit" request has been answered.
  bool quitRequested() const { return quit_; }
  // Set when a step stopped early: the game quit, or a stop signal came (see `setStopCheck`).
  bool stepCutShort() const { return cutShort_; }
  // Asked between the frames of a step; true ends the step early.
  void setStopCheck(std::function<bool()> stop) { stop_ = std::move(stop); }

  // Runs one frame with the held controls: the driver's only way to advance the game, so a
  // replay feeding its writes before each frame sees them in the same frames.
  void runFrame();

 private:
  platform::Json dispatch(const platform::Json& request);
  platform::Json step(const platform::Json& request);
  platform::Json scenes();
  platform::Json objects(const platform::Json& request);
  platform::Json widgets();
  platform::Json tap(const platform::Json& request);
  platform::Json press(const platform::Json& request);
  platform::Json input(const platform::Json& request);
  platform::Json prefs();
  platform::Json save();
  platform::Json log();

  platform::Engine& engine_;
  std::uint64_t maxStepFrames_;
  platform::Vec2 lookPerFrame_{0.0f};
  FrameRunner runFrame_;
  std::function<bool()> stop_;
  bool quit_ = false;
  bool cutShort_ = false;
};

}  // namespace app
