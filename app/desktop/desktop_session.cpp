/*
 * Shows a caller's engine in a window and drives it one frame at a time: pending events in, the
 * engine's frame, then the swap. Opening hands the engine raw pointers to the front end and the
 * sound device, which the session owns, so the destructor takes them back before freeing either.
 */
#include "app/desktop/desktop_session.hpp"

#include "app/desktop/address_opener.hpp"

#include "platform/audio/audio.hpp"
#include "platform/engine/log.hpp"
#include "platform/graphics/graphics_settings.hpp"

namespace app {

std::unique_ptr<DesktopSession> DesktopSession::open(const WindowOptions& window,
                                                     platform::Engine& engine, bool withSound,
                                                     std::string& error) {
  std::unique_ptr<DesktopSession> s(new DesktopSession());
  s->window_ = Window::open(window, error);
  if (!s->window_)
    return nullptr;
  // Logged as it stands when sound was not asked for; SoundOut::open is given it to fill in its
  // own reason.
  std::string soundError = "sound is off for this run";
  if (withSound)
    s->sound_ = SoundOut::open(soundError);
  // Set only once the window exists: a session dropped before this has a null engine, and its
  // destructor then leaves the engine untouched.
  s->engine_ = &engine;
  // Links the menus open go to the system's browser, as on a phone.
  engine.app().setAddressOpener(std::make_unique<DesktopAddressOpener>());
  // At debug level: the same run headless and in a window logs the same lines at info.
  engine.log().debug("Window: " + std::to_string(s->window_->width()) + "x" +
                     std::to_string(s->window_->height()) + ", " + s->window_->rendererName());
  if (s->sound_) {
    engine.system<platform::Audio>().setMixer(s->sound_.get());
    engine.log().debug("Sound: " + s->sound_->driverName());
  } else {
    engine.log().debug("Sound: none (" + soundError + ")");
  }
  std::vector<std::string> fontProblems;
  UiFonts fonts = UiFonts::load(fontProblems);
  for (const std::string& problem : fontProblems)
    engine.log().error(problem);
  s->frontEnd_ = std::make_unique<DesktopFrontEnd>(*s->window_, std::move(fonts));
  engine.setFrontEnd(s->frontEnd_.get());
  s->overlay_ = std::make_unique<DevOverlay>(*s->window_);
  s->frontEnd_->setOverlay(s->overlay_.get());
  s->events_ = std::make_unique<EventTranslator>(engine);
  return s;
}

DesktopSession::~DesktopSession() {
  if (engine_) {
    engine_->setFrontEnd(nullptr);
    engine_->system<platform::Audio>().setMixer(nullptr);
  }
  events_.reset();
  if (frontEnd_)
    frontEnd_->setOverlay(nullptr);
  overlay_.reset();
  frontEnd_.reset();
  sound_.reset();
  window_.reset();
}

bool DesktopSession::beginFrame(double seconds) {
  // Set before polling, because the translator turns pointer positions into canvas units as each
  // event arrives.
  events_->setMapping(frontEnd_->mapping());
  bool open = true;
  SDL_Event e;
  // A quit does not stop the loop; the queue is still drained. The overlay sees each other event
  // first, and what it takes never reaches the translator.
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT)
      open = false;
    else if (!overlay_->handle(e) && !events_->handle(e))
      open = false;
  }
  // This moves the pad cursor, so the front end reads the cursor only afterwards.
  events_->endEvents(seconds);
  // The game said in the frame it ran last whether the player steers the view with the mouse.
  events_->updateCapture();
  frontEnd_->setCursor(events_->padCursor());
  // The pad cursor, once shown, wins over the mouse for the hover look.
  frontEnd_->setHover(events_->padCursor() ? events_->padCursor() : events_->hoverPoint());
  frontEnd_->setFrameSeconds(seconds);
  window_->setSwapInterval(engine_->system<platform::GraphicsSettings>().quality().vSyncCount());
  return open;
}

void DesktopSession::endFrame() {
  window_->swap();
}

bool DesktopSession::frame(double seconds) {
  const bool open = beginFrame(seconds);
  engine_->runFrame(seconds);
  endFrame();
  // A close request still gets its frame run and swapped. The engine's own quit flag is read after
  // its frame, so a quit raised there ends the loop at once.
  return open && !engine_->app().quitRequested();
}

}  // namespace app
