#include "app/driver/drive.hpp"

#include <istream>
#include <ostream>
#include <string>

#include "app/driver/driver_session.hpp"
#include "app/run/game_run.hpp"
#include "platform/engine/engine.hpp"

namespace app {

int runDriver(const RunOptions& options, std::istream& in, std::ostream& out) {
  auto run = GameRun::start(options, "as the driver steps it", "paradrop drive");
  if (!run)
    return 2;
  platform::Engine& engine = run->engine();
  DriverSession session(engine, 10'000'000, [&run] {
    run->runFrame(run->replayedFrameSeconds().value_or(run->fixedStep()));
  });
  session.setStopCheck([&run] { return run->stopSignal() != 0; });

  std::string line;
  while (!session.quitRequested() && !run->stopRequested() && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.empty())
      continue;
    out << session.handle(line) << '\n' << std::flush;
  }
  // Leaving the session keeps what a failed save or a locked store held back.
  return run->finish();
}

}  // namespace app
