/*
 * Fits the bot to the frame loop's pilot interface: the loop is given a pilot before any engine is
 * at hand, so the bot itself is built only on attach.
 */
#include "app/autopilot/autopilot_run.hpp"

#include <memory>

#include "app/autopilot/autopilot.hpp"
#include "app/run/run_loop.hpp"

namespace app {

namespace {

class AutopilotAtTheControls final : public FramePilot {
 public:
  AutopilotAtTheControls(const AutopilotOptions& options, std::ostream& out, std::ostream& err)
      : options_(options), out_(out), err_(err) {}

  void attach(platform::Engine& engine) override {
    pilot_ = std::make_unique<Autopilot>(engine, options_, out_, err_);
  }
  // Needs attach first: unlike the two calls below, it doesn't check for a bot.
  bool beforeFrame() override { return pilot_->beforeFrame(); }
  void runEnded() override {
    if (pilot_)
      pilot_->cutShort();
  }
  // A run that never attached counts as failed.
  int exitCode() const override { return pilot_ ? pilot_->exitCode() : 1; }

 private:
  AutopilotOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<Autopilot> pilot_;
};

}  // namespace

int runAutopilot(const RunOptions& run, const AutopilotOptions& options,
                 const PresenterFactory& present, std::ostream& out, std::ostream& err) {
  // Lives on this stack frame, so it outlasts the loop that borrows its address.
  AutopilotAtTheControls pilot(options, out, err);
  return runGame(run, present, &pilot);
}

}  // namespace app
