#pragma once
// Readable test failure output for preference entries.

#include <ostream>

#include "platform/storage/preference_store.hpp"

namespace platform {

inline void PrintTo(const PreferenceEntry& entry, std::ostream* out) {
  *out << "{\"" << entry.key << "\", " << entry.value << "}";
}

}  // namespace platform
