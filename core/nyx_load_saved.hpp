#pragma once
// Loading, saving and deleting the save file "SavedData.json" in the data folder, for the run's
// shared save record. The file carries a SHA-256 hash of the record; a file that fails its check
// is kept aside as a timestamped copy and the progress starts over as a new game.

#include <string>
#include <string_view>

#include "core/nyx_save_data.hpp"
#include "platform/storage/file_io.hpp"

namespace game {

inline constexpr std::string_view kNewGameLine = "New Game Creation Successful --> ";
inline constexpr std::string_view kSaveModifiedLine =
    "Save file modification detected, Resetting your progress !";

// Failures the save file's writes pretend to meet, for tests; a run without this entry in its
// process context writes normally.
struct SaveWriteFaults {
  platform::FileSystemFaults faults;
};

class Nyx_LoadSaved {
 public:
  // The data folder joined with "SavedData.json".
  static std::string GetSavePath();
  // A copy of the shared record without hash (new-save values while there is no record).
  static Nyx_SaveData SaveObjectCreator();
  // The hashed text: the pretty-printed JSON of SaveObjectCreator().
  static std::string SaveObjectJSON();
  // SHA-256 of the UTF-8 bytes of `saveContent` as 64 lowercase hex digits.
  static std::string HashGenerator(const std::string& saveContent);
  // Stamps the hash into the shared record and writes the file atomically. A write that fails is
  // an error line and leaves both the file on disk and the record in memory as they were.
  static void SaveProgress();
  // Reads the file into the shared record, or creates the file when there is none. A file that
  // fails its check (unreadable, not JSON, a value of the wrong type or range, no hash, a hash
  // that does not match) is kept aside, then the record is reset to a new save and written.
  static void LoadProgress();
  // Deletes the file if there is one.
  static void DeleteProgress();
};

}  // namespace game
