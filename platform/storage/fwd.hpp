#pragma once
// Forward declarations of the storage types, for headers that only pass them around.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class PreferenceStore;
struct PreferenceEntry;

class FileWriter;
struct FileSystemFaults;
enum class ReadStatus;
struct ReadResult;

// Ordered members so a saved file keeps the order we wrote it in; float numbers so a float
// prints in its shortest form and reads back to the very same value.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

}  // namespace platform
