#pragma once
// The run's preference store: one per engine, over "prefs.sqlite3" in the data folder, opened the
// first time the game reads or writes a preference.

#include <string_view>

#include "platform/engine/fwd.hpp"
#include "platform/storage/fwd.hpp"

namespace game {

inline constexpr std::string_view kPreferenceFileName = "prefs.sqlite3";

// A run whose context holds platform::PreferenceStoreFaults opens its store with them (tests).
platform::PreferenceStore& preferenceStore(platform::Engine& engine);
// The run's store if the game has opened it, else null (nothing is opened to find out).
platform::PreferenceStore* openedPreferenceStore(platform::Engine& engine);
// The store of the current engine.
platform::PreferenceStore& preferenceStore();

}  // namespace game
