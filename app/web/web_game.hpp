#pragma once
// A person's run in the page: the one frame loop (RunLoop) stepped by the browser's animation
// frames, shown by the canvas's presenter. The browser paces the frames; the player's frame-rate
// cap skips the animation frames that come too soon. A hidden page runs no frames: the loop and
// the sound stop, the held controls are let go of, the Pause button is pressed for the game to
// find when it comes back, and what the run held back is written and synced. Shown again, the
// frames go on.

#include <memory>
#include <optional>
#include <string>

#include "app/driver/driver_session.hpp"
#include "app/run/run_loop.hpp"

namespace platform {
class Engine;
}

namespace app {

class WebSession;

// The page's own options, beside the run's.
struct PageOptions {
  // Each animation frame one fixed step of --fps, whatever it took: the same address then shows
  // the same frames (for pictures compared with stored ones).
  bool fixedStep = false;
  // A frame-rate cap for this run over the player's own setting; 0 for none.
  std::optional<int> maxFps;
  // Each frame waits for WebGL to have drawn it, so that a benchmark counts the frames really
  // drawn, not those handed to the browser's GPU process ahead of it (play has no use for it).
  bool finishFrames = false;
};

class WebGame {
 public:
  // Starts the run and its animation frames; the game then plays on after main has returned.
  // False, with the reason on stderr, when it could not start.
  static bool start(const RunOptions& options, const PageOptions& page);
  // The game of the page, if it runs (for the page's own questions).
  static WebGame* current();

  // A reply to a question of the page about the game, as the driver answers them (docs/
  // DRIVER.md): what is on screen and what is kept ("scenes", "objects", "widgets", "prefs",
  // "save"), and "status" (frames run, game time, visible, the canvas's size, the frames'
  // cost). Controls and steps are the player's, not the page's: those are refused.
  std::string answer(const std::string& request);

  // One animation frame at the page's clock (ms); false once the frames should stop.
  bool frame(double time);
  // The page hidden or shown again.
  void setVisible(bool visible);

  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

 private:
  WebGame(const RunOptions& options, const PageOptions& page);
  double capMs() const;
  void requestFrames();
  void end();
  std::string status() const;

  RunLoop loop_;
  PageOptions page_;
  platform::Engine* engine_ = nullptr;
  WebSession* session_ = nullptr;
  std::unique_ptr<DriverSession> questions_;
  bool visible_ = true;
  bool framesRequested_ = false;
  bool over_ = false;
  double lastFrameAt_ = -1.0;
  double frameWorkMs_ = 0.0;
  double frameWorkMsTotal_ = 0.0;
  unsigned long long framesShown_ = 0;
  unsigned long long framesHidden_ = 0;
};

}  // namespace app
