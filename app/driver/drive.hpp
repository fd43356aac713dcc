#pragma once
// `paradrop drive`: the game headless under a program's control, one JSON request per line on
// the input stream and one JSON reply per line on the output stream (docs/DRIVER.md).

#include <iosfwd>

#include "app/run/run_options.hpp"

namespace app {

// Returns the process exit code: 0 after "quit", the game's own quit or the end of the input,
// 1 when the recording could not be written, 2 when the session could not start (an unknown
// scene, an unreadable recording), 128 + the signal after SIGINT or SIGTERM (what was held back
// written first).
// Requests are read from the file descriptor `input` in bounded chunks: a line over the limit is
// dropped as it streams past (and gets an error reply), so no input can make the session hold
// more than the limit.
int runDriver(const RunOptions& options, int input, std::ostream& out);

}  // namespace app
