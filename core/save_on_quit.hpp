#pragma once
// Quitting writes what the run still holds back: progress a failed save kept in memory and
// preference changes a lock, a full disk or a read-only folder kept from the store.

#include "platform/engine/fwd.hpp"

namespace game {

// Writes the held-back save and preference changes, waiting a little longer for locks than a
// frame may. True when nothing is left unwritten. What could not be written has had its error
// line; the preference store tries again as it closes and then says whether the changes were
// written or lost, so the last line about them is always the true one.
bool saveHeldBackState(platform::Engine& engine);

}  // namespace game
