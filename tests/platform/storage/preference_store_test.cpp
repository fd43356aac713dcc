/*
 * Runs a PreferenceStore on a real SQLite file in a temporary folder and compares what it answers
 * with what reached the disk, seen through a second store, plain SQL or the folder's names. A
 * value that is set can be read back from that store at once and goes to the file at a flush or
 * when the store is destroyed, so many tests end a store's scope before they open the next.
 * Ordinary use comes first, then files that are damaged or are no files, then writes that fail.
 * The captured log is checked along the way, for its exact words or for silence.
 */
#include "platform/storage/preference_store.hpp"

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "platform/engine/log.hpp"
#include "tests/platform/storage/print_preferences.hpp"
#include "tests/support/hang_guard.hpp"
#include "tests/support/odd_files.hpp"
#include "tests/support/temp_folder.hpp"

namespace platform {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

// GoogleTest builds a new fixture for each test, so log and folder start fresh there. Tests that
// loop over cases share one fixture and have to clear the log or the folder themselves.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  PreferenceStoreTest() {
    log_.setEchoToStderr(false);
    log_.setCapture(true);
  }

  // Runs SQL on the file directly, as another program (or a person with a database tool) would.
  void runSql(const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied and the handle closed before the assertion, because ASSERT_EQ leaves
    // the function at once on a failure. It leaves just this function: the calling test goes on.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << message;
  }

  Log log_;
  TempFolder folder_;
  const std::filesystem::path file_ = folder_ / "prefs.sqlite3";
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopening) {
  // Listed in byte order, capitals before small letters, because the list is compared as it stands
  // with entries() and keys(). "LevelUnlocked" comes before "Lowest" since e sorts before o.
  const std::vector<PreferenceEntry> entries = {
      {"", 0},
      {"Coins", 250},
      {"LevelUnlocked", INT_MAX},
      {"Lowest", INT_MIN},
      {"Zoë ☂", -1},
      {std::string(1000, 'k'), 1000},
      {"x'); DROP TABLE prefs; --", 7},  // keys are data, never SQL
  };
  {
    PreferenceStore store(file_, log_);
    for (const auto& [key, value] : entries)
      store.setInt(key, value);
    EXPECT_TRUE(store.flush());
  }
  PreferenceStore store(file_, log_);
  for (const auto& [key, value] : entries) {
    SCOPED_TRACE(key.substr(0, 20));
    EXPECT_TRUE(store.hasKey(key));
    // 12345 is none of the stored values, so a lost key cannot pass by way of the fallback.
    EXPECT_EQ(store.getInt(key, 12345), value);
  }
  EXPECT_EQ(store.entries(), entries);  // already in key order
  std::vector<std::string> keys;
  for (const auto& entry : entries)
    keys.push_back(entry.key);
  EXPECT_EQ(store.keys(), keys);
  EXPECT_FALSE(store.inMemory());
  EXPECT_EQ(log_.lines().size(), 0u);
}

TEST_F(PreferenceStoreTest, MissingOrDeletedKeysGiveTheFallback) {
  PreferenceStore store(file_, log_);
  EXPECT_EQ(store.getInt("Volume", 80), 80);
  EXPECT_FALSE(store.hasKey("Volume"));
  store.setInt("Volume", 30);
  store.setInt("Volume", 40);
  store.setInt("Music", 1);
  EXPECT_EQ(store.getInt("Volume", 80), 40);
  store.deleteKey("Volume");
  store.deleteKey("NeverSet");
  EXPECT_EQ(store.getInt("Volume", 80), 80);
  EXPECT_EQ(store.entries(), (std::vector<PreferenceEntry>{{"Music", 1}}));
  EXPECT_EQ(log_.lines().size(), 0u);
}

TEST_F(PreferenceStoreTest, DeleteAllEmptiesTheFile) {
  {
    PreferenceStore store(file_, log_);
    store.setInt("a", 1);
    store.setInt("b", 2);
    store.flush();
    // The wipe and the new key are committed by the same flush, so their order has to survive: a
    // and b go, c stays. If the wipe were applied last, c would be gone too.
    store.deleteAll();
    store.setInt("c", 3);  // written after the wipe, so it stays
    store.flush();
  }
  PreferenceStore store(file_, log_);
  EXPECT_EQ(store.entries(), (std::vector<PreferenceEntry>{{"c", 3}}));
}

TEST_F(PreferenceStoreTest, OtherConnectionsSeeWritesOnlyAfterFlush) {
  PreferenceStore game(file_, log_);
  game.setInt("Coins", 5);
  game.flush();
  game.setInt("Coins", 6);
  game.setInt("Stars", 3);
  game.deleteKey("Missing");
  EXPECT_EQ(game.getInt("Coins", 0), 6);  // this store sees its own writes at once

  PreferenceStore tool(file_, log_);
  EXPECT_EQ(tool.entries(), (std::vector<PreferenceEntry>{{"Coins", 5}}));
  EXPECT_TRUE(game.flush());
  // The same open store is asked again, so it must read the file anew and not answer from what it
  // saw before the flush.
  EXPECT_EQ(tool.entries(), (std::vector<PreferenceEntry>{{"Coins", 6}, {"Stars", 3}}));
  EXPECT_EQ(log_.lines().size(), 0u);
}

TEST_F(PreferenceStoreTest, DestroyingTheStoreCommitsUnflushedWrites) {
  { PreferenceStore(file_, log_).setInt("Coins", 9); }
  // The temporary above ends with its statement, so its destructor has committed before this store
  // opens, without a flush() call.
  EXPECT_EQ(PreferenceStore(file_, log_).getInt("Coins", 0), 9);
}

TEST_F(PreferenceStoreTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
  // One way to spoil the file. `damage` leaves the spoilt file in place, `reason` is the text the
  // log must give in brackets, and `keptWal`, when set, is what the kept "-wal" must contain.
  struct Case {
    const char* name;
    std::function<void()> damage;
    const char* reason;
    const char* keptWal = nullptr;  // a companion that must move along
  };
  const Case cases[] = {
      {"garbage bytes",
       [&] {
         writeBytes(file_, "this is not a database, just some bytes that landed here");
         writeBytes(file_.string() + "-wal", "stale log");
       },
       "file is not a database", "stale log"},
      {"another program's database",
       [&] { runSql("CREATE TABLE scores(name TEXT, points INTEGER)"); },
       "it is not a preference store"},
      {"a later layout of ours",
       [&] {
         PreferenceStore(file_, log_).setInt("Coins", 1);
         runSql("PRAGMA user_version=2");
       },
       "unknown layout version 2"},
      {"a table changed by hand",
       [&] {
         PreferenceStore(file_, log_).setInt("Coins", 1);
         runSql("DROP TABLE prefs; CREATE TABLE prefs(key TEXT, value TEXT)");
       },
       "unexpected table layout"},
      {"a corrupt page",
       [&] {
         {
           // 2000 keys make the file longer than three pages of 4096 bytes. Overwriting bytes 4096
           // to 8191 spoils page 2 and leaves page 1 with the file header, so the file still opens
           // as a database and the damage shows in the integrity check.
           PreferenceStore store(file_, log_);
           for (int i = 0; i < 2000; ++i)
             store.setInt("key" + std::to_string(i), i);
         }
         std::string bytes = readBytes(file_);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         for (std::size_t i = 4096; i < 2 * 4096; ++i)
           bytes[i] = '\x5a';
         writeBytes(file_, bytes);
       },
       "integrity check failed: Page 2: btreeInitPage() returns error code 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& name : folder_.names())
      std::filesystem::remove(folder_ / name);
    c.damage();
    const std::string damagedBytes = readBytes(file_);
    // Some cases open a store to build their file; clearing here makes the one line expected below
    // come from the open under test.
    log_.clearCaptured();

    std::optional<PreferenceStore> store(std::in_place, file_, log_);

    EXPECT_FALSE(store->inMemory());
    EXPECT_EQ(store->entries(), std::vector<PreferenceEntry>{});
    std::vector<std::string> kept;
    for (const auto& name : folder_.names()) {
      // A companion kept as the kept name plus "-wal" begins with the same text, so there can be
      // more than one match; the first is taken as the store itself.
      if (name.rfind("prefs.sqlite3.damaged-", 0) == 0)
        kept.push_back(name);
    }
    ASSERT_FALSE(kept.empty());
    const auto keptFile = folder_ / kept[0];
    EXPECT_EQ(readBytes(keptFile), damagedBytes);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log_.lines()[0].text, "Preference store " + file_.string() + " was damaged (" +
                                        c.reason + "); kept as " + keptFile.string() +
                                        ", starting a fresh store");
    if (c.keptWal != nullptr) {
      EXPECT_EQ(readBytes(keptFile.string() + "-wal"), c.keptWal);
    }

    store->setInt("Coins", 2);
    // reset() destroys the store, which commits Coins. The next open must find a sound store: the
    // log stays at one line.
    store.reset();
    EXPECT_EQ(PreferenceStore(file_, log_).getInt("Coins", 0), 2);
    EXPECT_EQ(log_.lines().size(), 1u);
  }
}

TEST_F(PreferenceStoreTest, EmptyFileIsAFreshStoreNotDamage) {
  writeBytes(file_, "");  // what a crash during the very first start can leave
  PreferenceStore store(file_, log_);
  store.setInt("Coins", 1);
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(store.inMemory());
  EXPECT_EQ(log_.lines().size(), 0u);
}

TEST_F(PreferenceStoreTest, UnusablePathFallsBackToMemoryAndMovesNothing) {
  writeBytes(folder_ / "plain", "x");
  // One path has no parent folder and the other has a plain file as its parent, so no database can
  // be created at either.
  const std::filesystem::path cases[] = {
      folder_ / "missing-folder" / "prefs.sqlite3",
      folder_ / "plain" / "prefs.sqlite3",
  };
  for (const auto& path : cases) {
    SCOPED_TRACE(path);
    log_.clearCaptured();
    PreferenceStore store(path, log_);
    EXPECT_TRUE(store.inMemory());
    EXPECT_EQ(log_.lines(),
              (std::vector<LogLine>{
                  {LogLevel::Error, "Preference store " + path.string() +
                                        " could not be opened (unable to open database file); "
                                        "keeping preferences in memory for this run"}}));
    store.setInt("Coins", 4);
    // In memory mode a flush succeeds although nothing reaches the disk; the folder check below
    // shows that no file or folder was made.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.getInt("Coins", 0), 4);
    EXPECT_EQ(folder_.names(), std::vector<std::string>{"plain"});
  }
}

TEST_F(PreferenceStoreTest, WhatIsNoFileWhereTheStoreBelongsIsMovedAsideAndAFreshStoreStarts) {
  // The pipe that the link points to lies outside folder_, so clearing folder_ between cases does
  // not remove it.
  const TempFolder elsewhere;
  ASSERT_EQ(::mkfifo((elsewhere / "pipe").c_str(), 0600), 0);
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  } cases[] = {
      // SQLite would wait in open() for a writer that never comes.
      {"a pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "it is a pipe, not a regular file"},
      {"a link to a pipe",
       [&](const auto& p) { std::filesystem::create_symlink(elsewhere / "pipe", p); },
       "it is a pipe, not a regular file"},
      {"a socket", [](const auto& p) { test::BoundSocket socket(p); },
       "it is a socket, not a regular file"},
      {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, "it is a folder"},
      // A link to itself cannot be opened for reading or writing, even by root, so no run
      // would ever keep a preference again.
      {"a loop of links", [](const auto& p) { std::filesystem::create_symlink(p.filename(), p); },
       "it is a loop of links"},
      {"a link to a process's memory",
       [](const auto& p) { std::filesystem::create_symlink("/proc/self/mem", p); },
       "it is a file the kernel makes up, not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& name : folder_.names())
      std::filesystem::remove_all(folder_ / name);
    c.make(file_);
    log_.clearCaptured();
    {
      // Declared before the store, so it is destroyed after it and covers the close as well as the
      // open and the flush.
      const test::HangGuard guard(std::string("opening a store over ") + c.what);
      PreferenceStore store(file_, log_);
      EXPECT_FALSE(store.inMemory());
      store.setInt("Coins", 5);
      EXPECT_TRUE(store.flush());
    }
    ASSERT_EQ(log_.lines().size(), 1u);
    const std::string& line = log_.lines()[0].text;
    const std::string head =
        "Preference store " + file_.string() + " was no store (" + c.reason + "); kept it as ";
    EXPECT_EQ(line.rfind(head, 0), 0u) << line;
    // The kept name ends in a part the test does not know, so the path is cut out of the line,
    // from after the head up to ", starting", and only the beginning of its name is compared.
    const std::string aside = line.substr(head.size(), line.find(", starting") - head.size());
    EXPECT_EQ(std::filesystem::path(aside).filename().string().rfind("prefs.sqlite3.damaged-", 0),
              0u)
        << aside;
    // symlink_status looks at the link itself. Following it would fail for the loop and would
    // answer for the target in the other link cases.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(aside)));
    // The next run finds the fresh store and its values.
    log_.clearCaptured();
    EXPECT_EQ(PreferenceStore(file_, log_).getInt("Coins", 0), 5);
    EXPECT_EQ(log_.lines().size(), 0u);
  }
}

TEST_F(PreferenceStoreTest, ACompanionThatIsNoFileGoesAsideAloneAndTheValuesStay) {
  PreferenceStore(file_, log_).setInt("Coins", 42);
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    SCOPED_TRACE(suffix);
    const std::filesystem::path companion = file_.string() + suffix;
    std::filesystem::remove(companion);
    ASSERT_EQ(::mkfifo(companion.c_str(), 0600), 0);
    log_.clearCaptured();
    {
      const test::HangGuard guard(std::string("opening a store with a pipe as its ") + suffix);
      PreferenceStore store(file_, log_);
      // 42 shows that the main file stayed in place; the write then makes it 43, so the check
      // after reopening proves that saving works too.
      EXPECT_EQ(store.getInt("Coins", 0), 42);
      store.setInt("Coins", store.getInt("Coins", 0) + 1);
    }
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].text.rfind("Preference store " + file_.string() +
                                             " had no file at its " + suffix +
                                             " (it is a pipe, not a regular file); kept that as " +
                                             companion.string() + ".damaged-",
                                         0),
              0u)
        << log_.lines()[0].text;
    EXPECT_EQ(PreferenceStore(file_, log_).getInt("Coins", 0), 42 + 1);
    for (const auto& name : folder_.names()) {
      if (name.find(".damaged-") != std::string::npos)
        std::filesystem::remove(folder_ / name);
    }
    std::filesystem::remove(file_.string() + "-journal");
    PreferenceStore(file_, log_).setInt("Coins", 42);
  }
}

TEST_F(PreferenceStoreTest, TheStoreAndItsCompanionsAreTheOwnersAlone) {
  // The umask belongs to the whole process, so it is put back at the end. A file created with 0666
  // would come out as 0644 under it, so 0600 has to be the store's doing.
  const mode_t previous = ::umask(022);  // the usual one, which leaves files readable by all
  const auto modeOf = [](const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
  };
  {
    PreferenceStore store(file_, log_);
    store.setInt("Coins", 1);
    ASSERT_TRUE(store.flush());
    // Looked at while the store is open, since SQLite normally removes "-wal" and "-shm" when the
    // last connection closes.
    for (const char* suffix : {"", "-wal", "-shm"})
      EXPECT_EQ(modeOf(file_.string() + suffix), 0600u) << suffix;
  }
  // A store an older version left readable by everyone is narrowed when it is opened.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (std::filesystem::exists(file_.string() + suffix)) {
      ASSERT_EQ(::chmod((file_.string() + suffix).c_str(), 0644), 0);
    }
  }
  {
    PreferenceStore store(file_, log_);
    EXPECT_EQ(store.getInt("Coins", 0), 1);
    store.setInt("Coins", 2);
    ASSERT_TRUE(store.flush());
    for (const char* suffix : {"", "-wal", "-shm"})
      EXPECT_EQ(modeOf(file_.string() + suffix), 0600u) << suffix;
  }
  ::umask(previous);
  EXPECT_EQ(log_.lines().size(), 0u);
}

TEST_F(PreferenceStoreTest, ValuesEditedByHandToAnotherTypeGiveTheFallback) {
  PreferenceStore(file_, log_).setInt("Good", 1);
  // 5000000000 is a whole number but above INT_MAX, 2147483647, so it must be refused rather than
  // cut to 32 bits.
  runSql("INSERT INTO prefs VALUES('Text', 'lots'), ('Wide', 5000000000), ('Real', 1.5)");
  PreferenceStore store(file_, log_);
  log_.clearCaptured();
  EXPECT_EQ(store.getInt("Text", 7), 7);
  EXPECT_EQ(store.getInt("Wide", 7), 7);
  EXPECT_EQ(store.getInt("Real", 7), 7);
  EXPECT_EQ(log_.count("Preference store " + file_.string() +
                       " holds a value for \"Wide\" that is not a 32-bit integer; ignoring it"),
            1u);
  EXPECT_EQ(log_.countErrors(), 3u);
  // entries() leaves out the three values it cannot give as integers, while keys() still names
  // them.
  EXPECT_EQ(store.entries(), (std::vector<PreferenceEntry>{{"Good", 1}}));
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"Good", "Real", "Text", "Wide"}));
}

TEST_F(PreferenceStoreTest, ALockHeldByAnotherProgramNeverHoldsASaveAndTheChangesWaitInMemory) {
  PreferenceStore(file_, log_).setInt("Coins", 42);
  PreferenceStore store(file_, log_);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, before any change is made, and holds it until
  // the ROLLBACK below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  // A whole save of the game: many keys, one flush, then another save.
  for (int i = 0; i < 26; ++i)
    store.setInt("key" + std::to_string(i), i);
  store.setInt("Coins", 62);
  EXPECT_FALSE(store.flush());
  store.setInt("Coins", 82);
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(store.getInt("Coins", 0), 82);
  EXPECT_EQ(store.getInt("key25", 0), 25);
  EXPECT_TRUE(store.hasUnsavedChanges());
  // Two flushes failed, yet the log holds one line: a repeated failure is not reported again.
  EXPECT_EQ(
      log_.lines(),
      (std::vector<LogLine>{
          {LogLevel::Error, "Preference store " + file_.string() +
                                " could not save the latest changes (database is locked); "
                                "keeping them in memory and trying again at the next save"}}));

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(store.hasUnsavedChanges());
  EXPECT_EQ(log_.lines().back(),
            (LogLine{LogLevel::Info, "Preference store " + file_.string() +
                                         " saved the changes it had kept in memory"}));
  const PreferenceStore reader(file_, log_);
  EXPECT_EQ(reader.getInt("Coins", 0), 82);
  // 26 numbered keys and Coins, read from the file by another store while the first is still open.
  EXPECT_EQ(reader.entries().size(), 27u);
}

TEST_F(PreferenceStoreTest, AStoreThatCanOnlyBeReadKeepsItsValuesAndWritesWhenItCan) {
  {
    PreferenceStore first(file_, log_);
    first.setInt("Coins", 42);
    first.setInt("Level", 3);
  }
  std::optional<PreferenceStore> store(std::in_place, file_, log_,
                                       PreferenceStoreFaults{.refuseWriting = true});
  EXPECT_TRUE(store->readOnly());
  EXPECT_FALSE(store->inMemory());
  EXPECT_EQ(store->getInt("Coins", 0), 42);
  EXPECT_EQ(log_.lines(),
            (std::vector<LogLine>{
                {LogLevel::Error,
                 "Preference store " + file_.string() +
                     " could not be opened for writing (attempt to write a readonly database); "
                     "reading its values, keeping changes in memory and trying to write them at "
                     "each save"}}));

  // A won mission pays into the stored coins, not into a fallback of 0.
  store->setInt("Coins", store->getInt("Coins", 0) + 20);
  store->deleteKey("Level");
  EXPECT_FALSE(store->flush());
  EXPECT_EQ(store->getInt("Coins", 0), 62);
  // The pending changes lie over the file's values: 42 + 20 gives 62, and Level is hidden although
  // it has not been deleted from the file. The second store below reads the file and gets 42.
  EXPECT_EQ(store->entries(), (std::vector<PreferenceEntry>{{"Coins", 62}}));
  EXPECT_EQ(PreferenceStore(file_, log_).getInt("Coins", 0), 42);

  // Without the fault the next flush makes the same store writable, with no reopening. It writes
  // the waiting changes and Stars together, the removal of Level included.
  store->setFaults({});
  store->setInt("Stars", 1);
  EXPECT_TRUE(store->flush());
  EXPECT_FALSE(store->readOnly());
  store.reset();
  EXPECT_EQ(PreferenceStore(file_, log_).entries(),
            (std::vector<PreferenceEntry>{{"Coins", 62}, {"Stars", 1}}));
}

TEST_F(PreferenceStoreTest, OnlyAStoreThatClosesWithoutItsChangesSaysTheyAreLost) {
  const std::string lost =
      "Quitting without the latest preference changes: " + file_.string() + " could not take them";
  // The order counts. The first round ends with 2 in the file; the second tries 3 and loses it, so
  // the last check of 2 shows that the lost value was not written.
  for (const bool diskFullToTheEnd : {false, true}) {
    SCOPED_TRACE(diskFullToTheEnd ? "the disk stays full" : "room again before the close");
    log_.clearCaptured();
    {
      PreferenceStore store(file_, log_);
      store.setFaults({.failWriting = true});
      store.setInt("Coins", diskFullToTheEnd ? 3 : 2);
      EXPECT_FALSE(store.flushBeforeQuit());
      // A failed flushBeforeQuit() must not yet call the changes lost, because the destructor
      // tries once more.
      EXPECT_EQ(log_.count(lost), 0u);
      if (!diskFullToTheEnd)
        store.setFaults({});
    }
    EXPECT_EQ(log_.count(lost), diskFullToTheEnd ? 1u : 0u);
    EXPECT_EQ(log_.lines().back().text, diskFullToTheEnd
                                            ? lost
                                            : "Preference store " + file_.string() +
                                                  " saved the changes it had kept in memory");
  }
  EXPECT_EQ(PreferenceStore(file_, log_).getInt("Coins", 0), 2);
}

TEST_F(PreferenceStoreTest, AFullDiskKeepsTheChangesForTheNextSaveOrTheQuit) {
  std::optional<PreferenceStore> store(std::in_place, file_, log_);
  store->setInt("Coins", 1);
  ASSERT_TRUE(store->flush());
  store->setFaults({.failWriting = true});
  store->setInt("Coins", 2);
  EXPECT_FALSE(store->flush());
  EXPECT_FALSE(store->flushBeforeQuit());
  // Both failed tries together give one error, and the file keeps the 1 from the flush that
  // worked.
  EXPECT_EQ(log_.countErrors(), 1u);
  EXPECT_EQ(PreferenceStore(file_, log_).getInt("Coins", 0), 1);
  // Room again by the time the game quits: what waited in memory is written.
  store->setFaults({});
  // Destroying the store is the quit here: its destructor writes the waiting 2.
  store.reset();
  EXPECT_EQ(PreferenceStore(file_, log_).getInt("Coins", 0), 2);
}

}  // namespace
}  // namespace platform
