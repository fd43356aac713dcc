#pragma once
// The preference store: named 32-bit integers (settings, progress flags, counters) kept in an
// SQLite file in the data folder, durable across runs, crashes and power cuts once flushed.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/fwd.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

struct PreferenceEntry {
  std::string key;
  int value = 0;
  bool operator==(const PreferenceEntry&) const = default;
};

// Failures the store pretends to meet, so tests can show what a read-only folder or a full disk
// does to a run.
struct PreferenceStoreFaults {
  bool refuseWriting = false;  // the file can only be opened for reading
  bool failWriting = false;    // every commit fails, as on a full disk
};

// Writes are seen by this store's reads at once and reach the file at the next flush(), all of
// them in one short transaction: a crash loses at most the writes since the last flush, never
// part of one. Until a flush succeeds the changes stay in memory, and each later flush tries
// them again: a lock held by another program (the wait is bounded to a few milliseconds, so a
// frame is never held), a full disk, a file that can only be read. Only the first failure of a
// run of them is an error line,
//   "Preference store <file> could not save the latest changes (<reason>); keeping them in
//   memory and trying again at the next save"
// and the flush that finally writes them says so. Destroying the store writes what is
// pending, waiting longer for a lock, as quitting the app does; only a killed process loses it,
// or a store that still cannot take it then, which is the error line
//   "Quitting without the latest preference changes: <file> could not take them"
//
// Opening never fails. A file that is not a preference store of ours (not a database, corrupt,
// another layout) is moved aside with its "-wal" and "-shm" companions and a fresh store is
// started, with the error line
//   "Preference store <file> was damaged (<reason>); kept as <file>.damaged-YYYYMMDD-HHMMSS,
//   starting a fresh store"
// A file that can be read but not written (a read-only folder) gives its values, and changes
// wait in memory until it can be written, with the error line
//   "Preference store <file> could not be opened for writing (<reason>); reading its values,
//   keeping changes in memory and trying to write them at each save"
// When no file can be used at all (a missing folder, a folder at its path, a file locked by
// another program), the store keeps its values in memory for this run, with the error line
//   "Preference store <file> could not be opened (<reason>); keeping preferences in memory for
//   this run"
// and never writes: values that could not be read are never replaced by fallbacks.
// The log must outlive the store.
class PreferenceStore {
 public:
  PreferenceStore(std::filesystem::path file, Log& log, PreferenceStoreFaults faults = {});
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int getInt(std::string_view key, int fallback = 0) const;
  void setInt(std::string_view key, int value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();
  // Writes the changes since the last successful flush in one transaction; false (with an error
  // line the first time) when they could not be, in which case they stay in memory for the next
  // flush. True when there was nothing to write, and always for a store kept in memory.
  bool flush();
  // The same, waiting up to two seconds for another program's lock: for quitting, when no frame
  // waits.
  bool flushBeforeQuit();

  // Every key, sorted, with its value: for tools that show the store. entries() leaves out, with
  // an error line, a value that is not a 32-bit integer, which only an edit by hand can make.
  std::vector<std::string> keys() const;
  std::vector<PreferenceEntry> entries() const;

  const std::filesystem::path& file() const { return file_; }
  // True when no file could be used and values last only as long as this run.
  bool inMemory() const { return backing_ == Backing::Memory; }
  // True while the file can be read but not written.
  bool readOnly() const { return backing_ == Backing::ReadOnlyFile; }
  // Changes that a flush has yet to write to the file.
  bool hasUnsavedChanges() const;
  void setFaults(PreferenceStoreFaults faults) { faults_ = faults; }

 private:
  enum class Backing { File, ReadOnlyFile, Memory };
  enum class Access { ReadWrite, ReadOnly };
  struct OpenFailure {
    std::string reason;
    bool damaged = false;  // the file itself is bad, as opposed to the folder or a lock
  };

  void open();
  bool setAsideWhatIsNoFile();
  bool openForReading();
  bool tryOpen(const std::string& target, Access access, OpenFailure& failure);
  bool prepareStatements(bool writable);
  void close();
  bool readsFile() const;
  bool flushWaiting(int busyTimeoutMs);
  bool reopenForWriting();
  bool writeChanges();
  std::vector<PreferenceEntry> fileEntries() const;
  void reportWriteFailure(const std::string& reason);
  void reportReadFailure(std::string_view action) const;
  void reportBadValue(std::string_view key) const;

  std::filesystem::path file_;
  Log& log_;
  PreferenceStoreFaults faults_;
  Backing backing_ = Backing::File;
  // Changes not yet in the file: a value, or nullopt for a deleted key. After deleteAll() the
  // file's keys no longer count and only these do.
  std::map<std::string, std::optional<int>, std::less<>> changes_;
  bool clearAll_ = false;
  bool writeFailing_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* has_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* list_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
};

}  // namespace platform
