/*
 * Shows a run through a DesktopSession, in one of two modes chosen by whether the options name a
 * screenshot file. windowPresenter returns a factory that opens the session on the engine and
 * gives it to a WindowPresenter, which passes each frame on to it. With a screenshot the run is
 * not in real time, and finish takes the front end's picture and writes it as a PNG.
 */
#include "app/desktop/window_presenter.hpp"

#include <cstdio>

#include "app/desktop/desktop_session.hpp"

namespace app {

namespace {

class WindowPresenter final : public Presenter {
 public:
  WindowPresenter(std::unique_ptr<DesktopSession> session, const WindowOptions& options)
      : session_(std::move(session)), options_(options) {}

  bool realTime() const override { return !options_.screenshot; }
  std::optional<int> frameRateCap() const override { return options_.maxFps; }
  void setWatching(bool watching) override { session_->events().setLive(!watching); }
  bool beginFrame(double seconds) override { return session_->beginFrame(seconds); }
  void endFrame() override { session_->endFrame(); }

  // Gives 0 when no picture was asked for or it was written, 1 when writing failed.
  int finish(std::uint64_t frames) override {
    if (!options_.screenshot)
      return 0;
    const Picture picture = session_->frontEnd().picture();
    std::string error;
    if (!writePng(*options_.screenshot, picture, error)) {
      std::fprintf(stderr, "paradrop: %s\n", error.c_str());
      return 1;
    }
    std::printf("paradrop: wrote %s (%dx%d) after %llu frames\n", options_.screenshot->c_str(),
                picture.width, picture.height, static_cast<unsigned long long>(frames));
    return 0;
  }

 private:
  std::unique_ptr<DesktopSession> session_;
  WindowOptions options_;
};

}  // namespace

PresenterFactory windowPresenter(const WindowOptions& window) {
  // The options are captured by value, so the factory can run after the caller's object is gone.
  return [window](platform::Engine& engine) {
    PresenterOpening opening;
    // A picture has no sound to play.
    auto session = DesktopSession::open(window, engine, !window.screenshot, opening.error);
    if (!session) {
      opening.required = window.screenshot.has_value();
      if (opening.required)
        opening.error = "--screenshot needs a window, and " + opening.error;
      return opening;
    }
    opening.presenter = std::make_unique<WindowPresenter>(std::move(session), window);
    return opening;
  };
}

}  // namespace app
