#pragma once
// SIGINT and SIGTERM end a run after the current frame while a StopSignals lives: the run then
// writes what it held back and exits with 128 + the signal. A second signal while it winds down
// ends the process at once, which cannot tear a file, since every write is atomic.

#include <signal.h>

namespace app {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked the run to stop, or 0.
  static int received();
  // "SIGINT", "SIGTERM".
  static const char* name(int signal);

 private:
  struct sigaction previousInt_ {};
  struct sigaction previousTerm_ {};
};

}  // namespace app
