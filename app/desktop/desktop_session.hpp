#pragma once
// A run's engine shown in a window: the window, the sound out, the front end and the input,
// made and torn down in the right order (the GL objects go before their context; the engine is
// let go of before the sound device it feeds). The engine is the run's and outlives the session.
// The window presenter of `paradrop` and the window tests both drive one.

#include <memory>
#include <string>

#include "app/desktop/desktop_front_end.hpp"
#include "app/desktop/dev_overlay.hpp"
#include "app/desktop/event_translator.hpp"
#include "app/desktop/sound_out.hpp"
#include "app/desktop/window.hpp"
#include "app/desktop/window_options.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"

namespace app {

class DesktopSession {
 public:
  // Null, with the reason in `error`, when no window can be opened. Sound is optional: without
  // a device (or with `withSound` off) the game runs silent and says so in the log.
  static std::unique_ptr<DesktopSession> open(const WindowOptions& window, platform::Engine& engine,
                                              bool withSound, std::string& error);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  platform::Engine& engine() { return *engine_; }
  DesktopFrontEnd& frontEnd() { return *frontEnd_; }
  platform::Input& input() { return engine_->system<platform::Input>(); }
  EventTranslator& events() { return *events_; }
  Window& window() { return *window_; }
  DevOverlay& overlay() { return *overlay_; }

  // Before a frame of `seconds`: the waiting events. False once the window has been asked to
  // close.
  bool beginFrame(double seconds);
  // After the engine's frame (which drew it): the swap.
  void endFrame();
  // One whole frame, for the tests: the events, the engine's frame, the swap.
  bool frame(double seconds);

 private:
  DesktopSession() = default;

  std::unique_ptr<Window> window_;
  std::unique_ptr<SoundOut> sound_;
  platform::Engine* engine_ = nullptr;
  std::unique_ptr<DesktopFrontEnd> frontEnd_;
  std::unique_ptr<DevOverlay> overlay_;
  std::unique_ptr<EventTranslator> events_;
};

}  // namespace app
