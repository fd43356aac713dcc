#pragma once
// One run of the game in a window: the window, the sound out, the engine, the front end and
// the input, made and torn down in the right order (the GL objects go before their context,
// the engine before the sound device it feeds). The window mode of `paradrop` and the
// screenshot tests both drive one.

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
  static std::unique_ptr<DesktopSession> open(const WindowOptions& window,
                                              platform::EngineConfig config, bool withSound,
                                              std::string& error);
  ~DesktopSession();

  platform::Engine& engine() { return *engine_; }
  DesktopFrontEnd& frontEnd() { return *frontEnd_; }
  platform::Input& input() { return engine_->system<platform::Input>(); }
  EventTranslator& events() { return *events_; }
  Window& window() { return *window_; }
  DevOverlay& overlay() { return *overlay_; }

  // One frame of `seconds`: the waiting events, the engine's frame (which draws), the swap.
  // False once the window has been asked to close.
  bool frame(double seconds);

 private:
  DesktopSession() = default;

  std::unique_ptr<Window> window_;
  std::unique_ptr<SoundOut> sound_;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<DesktopFrontEnd> frontEnd_;
  std::unique_ptr<DevOverlay> overlay_;
  std::unique_ptr<EventTranslator> events_;
};

}  // namespace app
