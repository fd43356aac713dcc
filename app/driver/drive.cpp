/*
 * Runs the game as a loop of requests and replies: LineReader cuts the input into lines,
 * DriverSession answers them, and the frames a step asks for go back through the GameRun. A quit
 * request, a stop of the run, the end of the input or a read error ends the loop, and the run's
 * finish then gives the exit code.
 */
#include "app/driver/drive.hpp"

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "app/driver/driver_session.hpp"
#include "app/run/game_run.hpp"
#include "platform/engine/engine.hpp"
#include "platform/storage/line_reader.hpp"

namespace app {

int runDriver(const RunOptions& options, int input, std::ostream& out) {
  auto run = GameRun::start(options, "as the driver steps it", "paradrop drive");
  if (!run)
    return 2;
  platform::Engine& engine = run->engine();
  // The lambdas and the session refer to `run` and its engine, so `run` must be declared before
  // them and outlive them. A replay may give the frame's length; otherwise it is the fixed step.
  DriverSession session(engine, 10'000'000, [&run] {
    run->runFrame(run->replayedFrameSeconds().value_or(run->fixedStep()));
  });
  session.setStopCheck([&run] { return run->stopSignal() != 0; });

  platform::LineReader reader(input, DriverSession::kMaxLineBytes);
  bool reading = true;
  while (reading && !session.quitRequested() && !run->stopRequested()) {
    const platform::LineReader::Result next = reader.next();
    switch (next.status) {
      case platform::LineReader::Status::Line: {
        std::string_view line = next.line;
        // Accepts lines ending in CR LF; a lone CR becomes an empty line.
        if (!line.empty() && line.back() == '\r')
          line.remove_suffix(1);
        // An empty line is no request: it gets no reply.
        if (!line.empty())
          out << session.handle(line) << '\n' << std::flush;
        break;
      }
      case platform::LineReader::Status::TooLong:
        // Flushed at once, since a client may wait for this reply before it writes again.
        out << DriverSession::tooLongReply(next.length) << '\n' << std::flush;
        break;
      case platform::LineReader::Status::Interrupted:
        break;  // a signal: the loop's check sees it
      case platform::LineReader::Status::Error:
        std::fprintf(stderr, "paradrop drive: the requests could not be read (%s)\n",
                     std::strerror(next.error));
        // Leaves the loop and not the function, so finish still runs.
        reading = false;
        break;
      case platform::LineReader::Status::End:
        reading = false;
        break;
    }
  }
  // Leaving the session keeps what a failed save or a locked store held back.
  return run->finish();
}

}  // namespace app
