#pragma once
// The levels of the diagnostic log, on their own so that a run's configuration can name one
// without the whole log.

namespace platform {

// In rising order: a run shows the lines at its level and above.
enum class LogLevel { Debug, Info, Warn, Error };

}  // namespace platform
