/*
 * Joins a run to the page's canvas. The factory opens a WebSession on the run's engine, gives the
 * caller plain pointers to both, and wraps the session in a presenter that owns it and passes each
 * frame's length on to it.
 */
#include "app/web/web_presenter.hpp"

#include <memory>

#include "app/web/web_session.hpp"

namespace app {

namespace {

class WebPresenter final : public Presenter {
 public:
  WebPresenter(std::unique_ptr<WebSession> session, bool fixedStep)
      : session_(std::move(session)), fixedStep_(fixedStep) {}

  bool realTime() const override { return !fixedStep_; }
  void setWatching(bool watching) override { session_->input().setLive(!watching); }
  bool beginFrame(double seconds) override {
    session_->beginFrame(seconds);
    return true;
  }
  // The browser shows the canvas when the animation frame returns.
  void endFrame() override {}
  int finish(std::uint64_t /*frames*/) override { return 0; }

 private:
  std::unique_ptr<WebSession> session_;
  bool fixedStep_;
};

}  // namespace

PresenterFactory webPresenter(bool fixedStep, platform::Engine*& engine, WebSession*& session) {
  return [fixedStep, &engine, &session](platform::Engine& runEngine) {
    PresenterOpening opening;
    auto s = WebSession::open(runEngine, opening.error);
    if (!s) {
      opening.required = true;
      return opening;
    }
    engine = &runEngine;
    // Read before the move below empties s; the pointer is good only while the presenter lives.
    session = s.get();
    opening.presenter = std::make_unique<WebPresenter>(std::move(s), fixedStep);
    return opening;
  };
}

}  // namespace app
