#pragma once
// The run's preference store: one per engine, over "prefs.sqlite3" in the data folder, opened the
// first time the game reads or writes a preference.

#include <string_view>

#include "platform/engine/fwd.hpp"
#include "platform/storage/fwd.hpp"

namespace game {

inline constexpr std::string_view kPreferenceFileName = "prefs.sqlite3";

platform::PreferenceStore& preferenceStore(platform::Engine& engine);
// The store of the current engine.
platform::PreferenceStore& preferenceStore();

}  // namespace game
