#pragma once
// The preference store: named 32-bit integers (settings, progress flags, counters) kept in an
// SQLite file in the data folder, durable across runs, crashes and power cuts once flushed.

#include <filesystem>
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

// Writes are seen by this store's reads at once and reach the file at the next flush(), all of
// them in one commit: a crash loses at most the writes since the last flush, never part of one.
// Destroying the store commits unflushed writes, as a normal exit of the app does; only a
// killed process loses them.
//
// Opening never fails. A file that is not a preference store of ours (not a database, corrupt,
// another layout) is moved aside with its "-wal" and "-shm" companions and a fresh store is
// started, with the error line
//   "Preference store <file> was damaged (<reason>); kept as <file>.damaged-YYYYMMDD-HHMMSS,
//   starting a fresh store"
// When no file can be used at all (a missing or read-only folder, a file locked by another
// program), the store keeps its values in memory for this run, with the error line
//   "Preference store <file> could not be opened (<reason>); keeping preferences in memory for
//   this run"
// Later failures (a full disk, say) are error lines too; reads then give the fallback.
// The log must outlive the store.
class PreferenceStore {
 public:
  PreferenceStore(std::filesystem::path file, Log& log);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int getInt(std::string_view key, int fallback = 0) const;
  void setInt(std::string_view key, int value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();
  // Commits the writes since the last flush; false (with an error line) if they could not be.
  // Where SQLite keeps the failed transaction open (a busy lock), the next flush tries again.
  bool flush();

  // Every key, sorted, with its value: for tools that show the store. entries() leaves out, with
  // an error line, a value that is not a 32-bit integer, which only an edit by hand can make.
  std::vector<std::string> keys() const;
  std::vector<PreferenceEntry> entries() const;

  const std::filesystem::path& file() const { return file_; }
  // True when no file could be used and values last only as long as this run.
  bool inMemory() const { return inMemory_; }

 private:
  struct OpenFailure {
    std::string reason;
    bool damaged = false;  // the file itself is bad, as opposed to the folder or a lock
  };

  void open();
  bool tryOpen(const std::string& target, OpenFailure& failure);
  bool prepareStatements();
  void close();
  bool beginWrite();
  void reportFailure(std::string_view action) const;
  void reportBadValue(std::string_view key) const;

  std::filesystem::path file_;
  Log& log_;
  bool inMemory_ = false;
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
