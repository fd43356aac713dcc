#pragma once
// Loading, saving and deleting the save file "SavedData.json" in the data folder, for the run's
// shared save record. The file carries a SHA-256 hash of the record; a file that was read whole
// and fails its check is kept aside as a timestamped copy and the progress starts over as a new
// game. A file that cannot be read at all is left alone and never written in that run.

#include <string>
#include <string_view>

#include "core/nyx_save_data.hpp"
#include "platform/storage/file_io.hpp"

namespace game {

inline constexpr std::string_view kNewGameLine = "New Game Creation Successful --> ";
inline constexpr std::string_view kSaveModifiedLine =
    "Save file modification detected, Resetting your progress !";

// Failures the save file's reads and writes pretend to meet, for tests and the fuzzer; a run
// without this entry in its process context reads and writes normally.
struct SaveFileFaults {
  platform::FileSystemFaults faults;
};

// What this run may still do with the save file, kept in the process context.
struct SaveFileGuard {
  // The file could not be read or kept aside: it is never written in this run, so progress
  // that cannot be read is never replaced by a new game.
  bool neverWrite = false;
  // The last save failed: the progress in memory is newer than the file, and quitting writes it.
  bool unsaved = false;
  bool reportedNeverWrite = false;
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
  // an error line and leaves both the file on disk and the record in memory as they were; the
  // next save, or quitting, tries again. In a run whose file could not be read nothing is
  // written (one error line says so).
  static void SaveProgress();
  // Removes temporary files that cut-off writes left in the data folder, then reads the file
  // into the shared record, or creates the file when there is none. A file that fails its check
  // (not JSON, bytes after the value, a value of the wrong type or range, no hash, a hash that
  // does not match, far too large) is kept aside, then the record is reset to a new save and
  // written. A file that cannot be read (no permission, no file descriptor, no memory) stays as
  // it is: the run plays on from a new save in memory and never writes the file.
  static void LoadProgress();
  // Writes the progress a failed save left in memory, if there is any; for quitting. False when
  // it still could not be written.
  static bool SaveHeldBackProgress();
  // Deletes the file if there is one.
  static void DeleteProgress();
};

}  // namespace game
