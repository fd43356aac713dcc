#include "app/run/stop_signals.hpp"

#include <unistd.h>

#include <csignal>

namespace app {

namespace {

volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void onStopSignal(int signal) {
  // A second signal while the run winds down: leave now. Every file write is atomic, so this
  // leaves each file old or new, never torn.
  if (gStopSignal != 0)
    ::_exit(128 + signal);
  gStopSignal = signal;
}

}  // namespace

StopSignals::StopSignals() {
  gStopSignal = 0;
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking read (the driver's stdin) returns, so the signal is seen at once.
  ::sigaction(SIGINT, &action, &previousInt_);
  ::sigaction(SIGTERM, &action, &previousTerm_);
}

StopSignals::~StopSignals() {
  ::sigaction(SIGINT, &previousInt_, nullptr);
  ::sigaction(SIGTERM, &previousTerm_, nullptr);
}

int StopSignals::received() {
  return gStopSignal;
}

const char* StopSignals::name(int signal) {
  return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

}  // namespace app
