#pragma once
// The save file's format, in one place: the one writer that makes both the file and the text its
// hash is taken over, and a check that reads a file without changing anything. Loading a save
// and the support tools both use the check, so they always agree on what the game would do.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/nyx_save_data.hpp"
#include "platform/storage/fwd.hpp"

namespace game {

inline constexpr std::string_view kSaveFileName = "SavedData.json";
inline constexpr std::string_view kHashMember = "hashOfSaveData";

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
  Missing,   // no file: the game starts a new one
  Valid,     // the game loads it
  Rejected,  // the game keeps a copy and resets the progress
};

struct SaveFileCheck {
  SaveFileState state = SaveFileState::Missing;
  // The file is a JSON object, so `record` and `absent` say what it holds.
  bool readValues = false;
  // The starting record with every value that could be read from the file laid over it; for a
  // valid file, exactly what the game loads.
  Nyx_SaveData record;
  // Why the file would be rejected, one line each; empty unless it is.
  std::vector<std::string> problems;
  // Members the file does not have; their fields keep the starting record's values.
  std::vector<std::string_view> absent;
};

// Reads `text` as a save file over `start`. A file is valid when it is a JSON object whose members
// that name a field hold a value of that field's type and range (ints whole and 32-bit, floats
// finite, bools true or false, the hash a string), it has the hash member, and the hash matches
// the record that results. Members naming no field are ignored.
SaveFileCheck checkSaveText(std::string_view text, const Nyx_SaveData& start);
// The same for the file at `path`; a missing file is Missing, one that cannot be read Rejected.
SaveFileCheck checkSaveFile(const std::filesystem::path& path, const Nyx_SaveData& start);

}  // namespace game
