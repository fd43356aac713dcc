#include "platform/storage/preference_store.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/engine/file_kind.hpp"
#include "platform/engine/log.hpp"
#include "platform/storage/file_aside.hpp"

namespace platform {

namespace {

static_assert(sizeof(int) == 4, "preference values are 32-bit integers");

// Written into the database header ("PDRP"), so another program's database is never mistaken
// for a preference store and filled with our keys.
constexpr int kApplicationId = 0x50445250;
constexpr int kLayoutVersion = 1;
constexpr std::string_view kExpectedColumns = "key TEXT 1,value INTEGER 0";
// Opening happens once, at start-up, and may wait out a tool's checkpoint. A save during play
// must never hold a frame: when another program holds the write lock, the changes stay in
// memory and the next flush tries again. Quitting may wait longer, as no frame is left to hold.
constexpr int kOpenBusyTimeoutMs = 2000;
constexpr int kFlushBusyTimeoutMs = 4;
constexpr int kQuitBusyTimeoutMs = 2000;
// The store's file and its companions: the write-ahead log and its index, and the rollback
// journal used where the log cannot be had.
constexpr std::array<std::string_view, 4> kStoreFileSuffixes = {"", "-wal", "-shm", "-journal"};
constexpr std::span<const std::string_view> kCompanionSuffixes =
    std::span(kStoreFileSuffixes).subspan<1>();
// A player's settings and progress are theirs alone, like the save and the log. SQLite gives
// its companions the mode of the store's file, so making that file owner-only is enough.
constexpr mode_t kOwnerOnly = 0600;

// An SQLite URI for `file`, so that options can follow it.
std::string fileUri(const std::filesystem::path& file, std::string_view options) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : file.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  uri += '?';
  uri += options;
  return uri;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
  return std::filesystem::path(path.string() + std::string(suffix));
}

bool somethingAt(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() !=
         std::filesystem::file_type::not_found;
}

// synchronous=FULL syncs the write-ahead log at every commit, so a flushed value survives a
// power cut as well as a killed process (NORMAL would only promise the latter). We commit once
// per flush, a handful of times a minute at most, so the extra sync costs nothing we notice.
constexpr const char* kDurability = "PRAGMA synchronous=FULL";

bool isDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Even a failed open makes SQLite take a "-wal" companion for its own and delete it on close, so
// a file that is plainly no database is recognised before SQLite sees it and keeps its
// companions. An empty file is a database with nothing in it yet.
bool lacksDatabaseHeader(const std::filesystem::path& file) {
  constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return false;  // missing or unreadable: SQLite reports it better
  struct stat info {};
  char head[sizeof kHeader] = {};
  ssize_t got = 0;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
    got = ::read(fd, head, sizeof head);
  ::close(fd);
  return got > 0 && (static_cast<std::size_t>(got) < sizeof head ||
                     std::memcmp(head, kHeader, sizeof head) != 0);
}

// The first problem the integrity check names, on one line for the log.
std::string firstProblem(std::string report) {
  constexpr std::string_view kPrefix = "*** in database main ***\n";
  if (report.rfind(kPrefix, 0) == 0)
    report.erase(0, kPrefix.size());
  report = report.substr(0, report.find('\n'));
  return report;
}

struct QueryResult {
  int code = SQLITE_OK;  // SQLITE_OK when the query ran
  std::string text;      // first column of the first row; empty when there was no row
  std::string error;
};

QueryResult querySingle(sqlite3* db, const char* sql) {
  QueryResult result;
  sqlite3_stmt* statement = nullptr;
  result.code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (result.code == SQLITE_OK) {
    const int step = sqlite3_step(statement);
    if (step == SQLITE_ROW) {
      const auto* text = sqlite3_column_text(statement, 0);
      if (text != nullptr)
        result.text = reinterpret_cast<const char*>(text);
    } else if (step != SQLITE_DONE) {
      result.code = step;
    }
  }
  if (result.code != SQLITE_OK)
    result.error = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return result;
}

// Resets a kept statement and drops its bindings, which point into the caller's key, however
// the call that used it ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

  bool bindKey(std::string_view key) {
    return sqlite3_bind_text64(statement_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) ==
           SQLITE_OK;
  }
  bool bindValue(int value) { return sqlite3_bind_int(statement_, 2, value) == SQLITE_OK; }
  int step() { return sqlite3_step(statement_); }

 private:
  sqlite3_stmt* statement_;
};

std::string quoted(std::string_view key) {
  return "\"" + std::string(key) + "\"";
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr)
    return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Only an edit by hand can store anything else, but the file is the player's to edit.
std::optional<int> columnInt(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) != SQLITE_INTEGER)
    return std::nullopt;
  const std::int64_t value = sqlite3_column_int64(statement, column);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

// Makes a missing store file owner-only before SQLite creates it with the usual 0644, and
// narrows the files an older version left readable by everyone.
void makePrivate(const std::filesystem::path& file) {
  const int fd =
      ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kOwnerOnly);
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  for (const std::string_view suffix : kStoreFileSuffixes) {
    const auto path = withSuffix(file, suffix);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0077) != 0) {
      ::chmod(path.c_str(), kOwnerOnly);
    }
  }
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, Log& log, PreferenceStoreFaults faults)
    : file_(std::move(file)), log_(log), faults_(faults) {
  open();
}

PreferenceStore::~PreferenceStore() {
  // Unflushed writes are committed, as on a normal exit of the app. This is the last try, so
  // only now is a failure the loss of the changes.
  if (!flushBeforeQuit()) {
    log_.error("Quitting without the latest preference changes: " + file_.string() +
               " could not take them");
  }
  close();
}

bool PreferenceStore::setAsideWhatIsNoFile() {
  // SQLite would open a pipe and wait on it for ever, or fail on a loop of links at every run, so
  // the store's files are looked at first, and what is no file is moved aside as damage is. The
  // look and SQLite's own open are two steps, but nothing else writes in our data folder.
  const std::string path = file_.string();
  const FileKindCheck store = examineFile(file_);
  if (store.kind == FileKind::NotRegularFile) {
    const auto kept = moveFileAside(file_, kDamagedLabel, kCompanionSuffixes, log_);
    if (!kept) {
      log_.error("Preference store " + path + " could not be opened (" + store.reason +
                 ", and it could not be moved aside); keeping preferences in memory for this run");
      return false;
    }
    log_.error("Preference store " + path + " was no store (" + store.reason + "); kept it as " +
               kept->string() + ", starting a fresh store");
    return true;
  }
  // A companion that is no file is moved alone: the store itself keeps the player's values.
  for (const std::string_view suffix : kCompanionSuffixes) {
    const auto companion = withSuffix(file_, suffix);
    const FileKindCheck kind = examineFile(companion);
    if (kind.kind != FileKind::NotRegularFile)
      continue;
    const auto kept = moveFileAside(companion, kDamagedLabel, {}, log_);
    if (!kept) {
      log_.error("Preference store " + path + " could not be opened (its " + std::string(suffix) +
                 " file: " + kind.reason +
                 ", and it could not be moved aside); keeping preferences in memory for this run");
      return false;
    }
    log_.error("Preference store " + path + " had no file at its " + std::string(suffix) + " (" +
               kind.reason + "); kept that as " + kept->string());
  }
  return true;
}

void PreferenceStore::open() {
  const std::string path = file_.string();
  if (!setAsideWhatIsNoFile()) {
    backing_ = Backing::Memory;
    return;
  }
  makePrivate(file_);
  OpenFailure failure;
  if (tryOpen(path, Access::ReadWrite, failure))
    return;
  if (failure.damaged) {
    if (const auto kept = moveFileAside(file_, kDamagedLabel, kCompanionSuffixes, log_)) {
      log_.error("Preference store " + path + " was damaged (" + failure.reason + "); kept as " +
                 kept->string() + ", starting a fresh store");
      if (tryOpen(path, Access::ReadWrite, failure))
        return;
    }
  }
  // A file that can still be read (a read-only folder, a full disk) keeps its values: the game
  // must never show the fallbacks over a player's stored coins, nor save them over the file.
  if (somethingAt(file_) && openForReading()) {
    backing_ = Backing::ReadOnlyFile;
    log_.error("Preference store " + path + " could not be opened for writing (" + failure.reason +
               "); reading its values, keeping changes in memory and trying to write them at "
               "each save");
    return;
  }
  log_.error("Preference store " + path + " could not be opened (" + failure.reason +
             "); keeping preferences in memory for this run");
  backing_ = Backing::Memory;
}

bool PreferenceStore::openForReading() {
  OpenFailure ignored;
  // A store in write-ahead mode needs its shared-memory file even to be read; where that
  // cannot be made, the file is read as it stands (a clean exit leaves everything in it).
  return tryOpen(file_.string(), Access::ReadOnly, ignored) ||
         tryOpen(fileUri(file_, "immutable=1"), Access::ReadOnly, ignored);
}

bool PreferenceStore::tryOpen(const std::string& target, Access access, OpenFailure& failure) {
  const auto fail = [&](std::string reason, bool damaged) {
    failure = OpenFailure{std::move(reason), damaged};
    close();
    return false;
  };
  const auto failQuery = [&](const QueryResult& query) {
    return fail(query.error, isDamage(query.code));
  };

  const bool writable = access == Access::ReadWrite;
  if (writable && faults_.refuseWriting)
    return fail("attempt to write a readonly database", false);
  if (target.rfind("file:", 0) != 0 && lacksDatabaseHeader(target)) {
    return fail("file is not a database", true);
  }
  const int flags = (writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
                    SQLITE_OPEN_URI;
  const int code = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
  if (code != SQLITE_OK) {
    return fail(db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code), isDamage(code));
  }
  sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);

  // Opening reads nothing yet; this first full read is where a damaged file shows.
  const QueryResult check = querySingle(db_, "PRAGMA quick_check(1)");
  if (check.code != SQLITE_OK)
    return failQuery(check);
  if (check.text != "ok")
    return fail("integrity check failed: " + firstProblem(check.text), true);

  const QueryResult objects = querySingle(db_, "SELECT count(*) FROM sqlite_master");
  const QueryResult applicationId = querySingle(db_, "PRAGMA application_id");
  const QueryResult version = querySingle(db_, "PRAGMA user_version");
  for (const QueryResult* query : {&objects, &applicationId, &version}) {
    if (query->code != SQLITE_OK)
      return failQuery(*query);
  }
  const bool fresh = objects.text == "0" && applicationId.text == "0" && version.text == "0";
  if (!fresh) {
    if (applicationId.text != std::to_string(kApplicationId)) {
      return fail("it is not a preference store", true);
    }
    if (version.text != std::to_string(kLayoutVersion)) {
      return fail("unknown layout version " + version.text, true);
    }
    const QueryResult columns =
        querySingle(db_,
                    "SELECT group_concat(name || ' ' || type || ' ' || pk, ',') FROM "
                    "(SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid)");
    if (columns.code != SQLITE_OK)
      return failQuery(columns);
    if (columns.text != kExpectedColumns)
      return fail("unexpected table layout", true);
  } else if (!writable) {
    return fail("it holds no preferences yet", false);
  }

  if (writable) {
    // Only now is the file known to be ours (or empty) and may be changed. Where the
    // write-ahead log cannot be had, the old journal stays, which with full syncs is as
    // durable, only slower.
    const QueryResult journal = querySingle(db_, "PRAGMA journal_mode=WAL");
    if (journal.code != SQLITE_OK)
      return failQuery(journal);
    const QueryResult durability = querySingle(db_, kDurability);
    if (durability.code != SQLITE_OK)
      return failQuery(durability);
    if (fresh) {
      const std::string create =
          "BEGIN IMMEDIATE;"
          "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT "
          "NULL) WITHOUT ROWID;"
          "PRAGMA application_id=" +
          std::to_string(kApplicationId) +
          ";PRAGMA user_version=" + std::to_string(kLayoutVersion) + ";COMMIT;";
      if (sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_errmsg(db_), false);
      }
    }
  }
  if (!prepareStatements(writable))
    return fail(sqlite3_errmsg(db_), false);
  sqlite3_busy_timeout(db_, kFlushBusyTimeoutMs);
  return true;
}

bool PreferenceStore::prepareStatements(bool writable) {
  const std::pair<sqlite3_stmt**, const char*> reads[] = {
      {&get_, "SELECT value FROM prefs WHERE key = ?1"},
      {&has_, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&list_, "SELECT key, value FROM prefs ORDER BY key"},
  };
  const std::pair<sqlite3_stmt**, const char*> writes[] = {
      {&set_,
       "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
  };
  const auto prepare = [this](const auto& statements) {
    for (const auto& [statement, sql] : statements) {
      if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
          SQLITE_OK) {
        return false;
      }
    }
    return true;
  };
  return prepare(reads) && (!writable || prepare(writes));
}

void PreferenceStore::close() {
  for (sqlite3_stmt** statement :
       {&get_, &set_, &has_, &delete_, &deleteAll_, &list_, &begin_, &commit_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

void PreferenceStore::reportBadValue(std::string_view key) const {
  log_.error("Preference store " + file_.string() + " holds a value for " + quoted(key) +
             " that is not a 32-bit integer; ignoring it");
}

void PreferenceStore::reportReadFailure(std::string_view action) const {
  log_.error("Preference store " + file_.string() + " could not " + std::string(action) + " (" +
             sqlite3_errmsg(db_) + ")");
}

bool PreferenceStore::readsFile() const {
  return db_ != nullptr && !clearAll_;
}

int PreferenceStore::getInt(std::string_view key, int fallback) const {
  if (const auto change = changes_.find(key); change != changes_.end())
    return change->second.value_or(fallback);
  if (!readsFile())
    return fallback;
  StatementUse use(get_);
  const int code = use.bindKey(key) ? use.step() : SQLITE_TOOBIG;
  if (code == SQLITE_DONE)
    return fallback;
  if (code != SQLITE_ROW) {
    reportReadFailure("read " + quoted(key));
    return fallback;
  }
  if (const auto value = columnInt(get_, 0))
    return *value;
  reportBadValue(key);
  return fallback;
}

void PreferenceStore::setInt(std::string_view key, int value) {
  changes_[std::string(key)] = value;
}

bool PreferenceStore::hasKey(std::string_view key) const {
  if (const auto change = changes_.find(key); change != changes_.end())
    return change->second.has_value();
  if (!readsFile())
    return false;
  StatementUse use(has_);
  const int code = use.bindKey(key) ? use.step() : SQLITE_TOOBIG;
  if (code == SQLITE_ROW)
    return true;
  if (code != SQLITE_DONE)
    reportReadFailure("read " + quoted(key));
  return false;
}

void PreferenceStore::deleteKey(std::string_view key) {
  changes_[std::string(key)] = std::nullopt;
}

void PreferenceStore::deleteAll() {
  changes_.clear();
  clearAll_ = true;
}

bool PreferenceStore::hasUnsavedChanges() const {
  return backing_ != Backing::Memory && (clearAll_ || !changes_.empty());
}

bool PreferenceStore::flush() {
  return flushWaiting(kFlushBusyTimeoutMs);
}

bool PreferenceStore::flushBeforeQuit() {
  return flushWaiting(kQuitBusyTimeoutMs);
}

bool PreferenceStore::flushWaiting(int busyTimeoutMs) {
  if (!hasUnsavedChanges())
    return true;
  if (backing_ == Backing::ReadOnlyFile && !reopenForWriting())
    return false;
  sqlite3_busy_timeout(db_, busyTimeoutMs);
  const bool written = writeChanges();
  sqlite3_busy_timeout(db_, kFlushBusyTimeoutMs);
  return written;
}

bool PreferenceStore::reopenForWriting() {
  // Every value read from the file goes back with the changes, so a store that comes back
  // empty or different is filled with what the game has shown.
  std::map<std::string, std::optional<int>, std::less<>> everything;
  if (!clearAll_) {
    for (PreferenceEntry& entry : fileEntries())
      everything[std::move(entry.key)] = entry.value;
  }
  for (auto& [key, value] : changes_)
    everything[key] = value;
  close();
  OpenFailure failure;
  if (!tryOpen(file_.string(), Access::ReadWrite, failure)) {
    if (!openForReading()) {
      backing_ = Backing::Memory;
      changes_ = std::move(everything);
      clearAll_ = true;
      log_.error("Preference store " + file_.string() +
                 " can no longer be read either; keeping preferences in memory for this run");
      return false;
    }
    reportWriteFailure(failure.reason);
    return false;
  }
  backing_ = Backing::File;
  changes_ = std::move(everything);
  return true;
}

bool PreferenceStore::writeChanges() {
  std::string reason;
  const auto step = [&](sqlite3_stmt* statement, std::string_view key = {},
                        std::optional<int> value = std::nullopt, bool bound = false) {
    StatementUse use(statement);
    if (bound && !use.bindKey(key)) {
      reason = "key too long";
      return false;
    }
    if (value && !use.bindValue(*value)) {
      reason = sqlite3_errmsg(db_);
      return false;
    }
    if (use.step() == SQLITE_DONE)
      return true;
    reason = sqlite3_errmsg(db_);
    return false;
  };
  bool written = false;
  if (faults_.failWriting) {
    reason = "database or disk is full";
  } else if (step(begin_)) {
    written = !clearAll_ || step(deleteAll_);
    for (auto change = changes_.begin(); written && change != changes_.end(); ++change) {
      written = change->second ? step(set_, change->first, change->second, true)
                               : step(delete_, change->first, std::nullopt, true);
    }
    written = written && step(commit_);
    if (!written && sqlite3_get_autocommit(db_) == 0)
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (!written) {
    reportWriteFailure(reason);
    return false;
  }
  changes_.clear();
  clearAll_ = false;
  if (writeFailing_) {
    writeFailing_ = false;
    log_.info("Preference store " + file_.string() + " saved the changes it had kept in memory");
  }
  return true;
}

void PreferenceStore::reportWriteFailure(const std::string& reason) {
  if (writeFailing_)
    return;
  writeFailing_ = true;
  log_.error("Preference store " + file_.string() + " could not save the latest changes (" +
             reason + "); keeping them in memory and trying again at the next save");
}

std::vector<PreferenceEntry> PreferenceStore::fileEntries() const {
  std::vector<PreferenceEntry> result;
  if (!readsFile())
    return result;
  StatementUse use(list_);
  int code = SQLITE_OK;
  while ((code = use.step()) == SQLITE_ROW) {
    std::string key = columnText(list_, 0);
    if (const auto value = columnInt(list_, 1)) {
      result.push_back(PreferenceEntry{std::move(key), *value});
    } else if (changes_.find(key) == changes_.end()) {
      reportBadValue(key);
    }
  }
  if (code != SQLITE_DONE)
    reportReadFailure("list its keys");
  return result;
}

std::vector<std::string> PreferenceStore::keys() const {
  std::map<std::string, bool, std::less<>> present;
  if (readsFile()) {
    StatementUse use(list_);
    int code = SQLITE_OK;
    while ((code = use.step()) == SQLITE_ROW)
      present[columnText(list_, 0)] = true;
    if (code != SQLITE_DONE)
      reportReadFailure("list its keys");
  }
  for (const auto& [key, value] : changes_)
    present[key] = value.has_value();
  std::vector<std::string> result;
  for (const auto& [key, here] : present) {
    if (here)
      result.push_back(key);
  }
  return result;
}

std::vector<PreferenceEntry> PreferenceStore::entries() const {
  std::map<std::string, std::optional<int>, std::less<>> merged;
  for (PreferenceEntry& entry : fileEntries())
    merged[std::move(entry.key)] = entry.value;
  for (const auto& [key, value] : changes_)
    merged[key] = value;
  std::vector<PreferenceEntry> result;
  for (const auto& [key, value] : merged) {
    if (value)
      result.push_back(PreferenceEntry{key, *value});
  }
  return result;
}

}  // namespace platform
