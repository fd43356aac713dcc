#pragma once
// The save file's format, in one place: the one writer that makes both the file and the text its
// hash is taken over, and a check that reads a file without changing anything. Loading a save
// and the support tools both use the check, so they always agree on what the game would do.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/nyx_save_data.hpp"
#include "platform/storage/file_io.hpp"
#include "platform/storage/fwd.hpp"

namespace game {

inline constexpr std::string_view kSaveFileName = "SavedData.json";
inline constexpr std::string_view kHashMember = "hashOfSaveData";
// A save is about a kilobyte; a file a thousand times that size is no save of ours, and reading
// it whole would cost memory for nothing.
inline constexpr std::size_t kMaxSaveFileBytes = 1024 * 1024;

// A field of the record and its member name in the file.
struct SaveField {
  std::string_view name;
  std::variant<bool Nyx_SaveData::*, int Nyx_SaveData::*, float Nyx_SaveData::*> member;
};
// The fields before the hash, in declaration order.
std::span<const SaveField> saveFields();

// The record as the file's JSON object: every field in declaration order, the hash last (the
// empty string when there is none).
platform::Json saveRecordJson(const Nyx_SaveData& record);
// Its pretty-printed text (four spaces per level, a line feed at the end): the file's bytes, and
// for a copy without hash the hashed text.
std::string saveRecordText(const Nyx_SaveData& record);
// A copy made with the copying constructor: every field the same, no hash.
Nyx_SaveData withoutHash(const Nyx_SaveData& record);
// The hash the file of `record` must carry: SHA-256 of the hashed text, in lowercase hex.
std::string saveRecordHash(const Nyx_SaveData& record);

enum class SaveFileState {
  Missing,     // no file: the game starts a new one
  Valid,       // the game loads it
  Rejected,    // read whole (or far too large) and failed: the game keeps it aside and resets
  Unreadable,  // could not be read (permissions, no file descriptors, no memory): the game
               // leaves it as it is, plays on from a new record in memory and never writes it
};

struct SaveFileCheck {
  SaveFileState state = SaveFileState::Missing;
  // The file is a JSON object, so `record` and `absent` say what it holds.
  bool readValues = false;
  // The starting record with every value that could be read from the file laid over it; for a
  // valid file, exactly what the game loads.
  Nyx_SaveData record{};
  // Why the file would be rejected or could not be read, one line each; empty when it is valid.
  std::vector<std::string> problems{};
  // Members the file does not have; their fields keep the starting record's values.
  std::vector<std::string_view> absent{};
  // Rejected without being read (far too large, or no regular file): it is moved aside rather
  // than copied.
  bool keepByMoving = false;
  // For a valid file, values the game reads otherwise than they stand, one line each: an
  // open-mission count below 1 counts as 1 (every mode has its first mission open), and
  // `record` holds the 1, with the hash of what it holds.
  std::vector<std::string> corrections{};
};

// Reads `text` as a save file over `start`. A file is valid when it is a JSON object whose members
// that name a field hold a value of that field's type and range (ints whole and 32-bit, floats
// finite, bools true or false, the hash a string), it has the hash member, and the hash matches
// the record that results. Members naming no field are ignored.
// Bytes after the JSON value (a NUL byte included) fail the check. Text that could not be parsed
// for lack of memory is Unreadable, not Rejected.
SaveFileCheck checkSaveText(std::string_view text, const Nyx_SaveData& start);
// The same for the file at `path`: a missing file is Missing, one that cannot be read
// Unreadable, one over kMaxSaveFileBytes Rejected without being read. `faults` breaks the read
// on purpose, for tests and the fuzzer.
SaveFileCheck checkSaveFile(const std::filesystem::path& path, const Nyx_SaveData& start,
                            const platform::FileSystemFaults& faults = {});

}  // namespace game
