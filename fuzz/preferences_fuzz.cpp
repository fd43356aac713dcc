// Drives the preference store with a program read from the fuzzer's bytes: odd keys (empty,
// with NUL bytes, long, not UTF-8) and values, deletes, wipes, flushes that a full disk makes
// fail, reopenings, values of the wrong type written by another program, and damaged pages.
// A model says what the store must hold; after every reopening that no damage came before, the
// store holds exactly what the model says. Anything else (a crash, a sanitizer report, a lost
// or invented value) aborts.

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/log.hpp"
#include "platform/storage/preference_store.hpp"

namespace {

void require(bool holds, const char* what) {
  if (holds)
    return;
  std::fprintf(stderr, "preferences_fuzz: %s\n", what);
  std::abort();
}

const std::filesystem::path& folder() {
  static const std::filesystem::path path = [] {
    std::string name =
        (std::filesystem::temp_directory_path() / "paradrop-prefs-fuzz-XXXXXX").string();
    require(::mkdtemp(name.data()) != nullptr, "no temporary folder");
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder(), ignored);
    });
    return std::filesystem::path(name);
  }();
  return path;
}

// Reads the program's bytes; past the end every read gives 0.
class Program {
 public:
  Program(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  int value() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v = (v << 8) | byte();
    return static_cast<int>(v);
  }
  std::string key() {
    const std::uint8_t kind = byte();
    if (kind < 200)
      return "k" + std::to_string(kind % 8);  // a few keys, so operations meet
    const std::size_t length = byte() % 80;
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
      text += static_cast<char>(byte());
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// What the store holds: a value, or nullopt for a value of the wrong type.
using Values = std::map<std::string, std::optional<int>>;

std::vector<platform::PreferenceEntry> entriesOf(const Values& values) {
  std::vector<platform::PreferenceEntry> entries;
  for (const auto& [key, value] : values) {
    if (value)
      entries.push_back({key, *value});
  }
  return entries;
}

void writeWrongType(const std::filesystem::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, 'text')", -1, &statement,
                           nullptr) == SQLITE_OK) {
      sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
      sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
}

void damage(const std::filesystem::path& file, std::size_t offset, std::uint8_t bytes[4]) {
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  if (!out)
    return;
  out.seekp(static_cast<std::streamoff>(offset));
  out.write(reinterpret_cast<const char*>(bytes), 4);
}

// Damaged stores the store has set aside in the folder.
std::size_t keptAside() {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder())) {
    const std::string name = entry.path().filename().string();
    if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder()))
    std::filesystem::remove_all(entry.path(), ignored);
  const std::filesystem::path file = folder() / "prefs.sqlite3";

  platform::Log log;
  log.setEchoToStderr(false);
  Program program(data, size);
  Values stored;        // in the file
  Values shown;         // what the store's reads must give
  bool trusted = true;  // false once damage may have changed values behind the model's back
  std::optional<platform::PreferenceStore> store(std::in_place, file, log);
  bool diskFull = false;

  const auto check = [&] {
    if (trusted)
      require(store->entries() == entriesOf(shown), "the store does not hold what was written");
  };
  const auto reopen = [&] {
    if (store->flushBeforeQuit()) {
      stored = shown;
    } else {
      // Nothing pending may reach the file after all as the store closes.
      store->setFaults({.failWriting = true});
    }
    store.reset();
    shown = stored;
    store.emplace(file, log);
    diskFull = false;
  };

  for (int step = 0; step < 64 && !program.done(); ++step) {
    switch (program.byte() % 9) {
      case 0:
      case 1: {
        const std::string key = program.key();
        const int value = program.value();
        store->setInt(key, value);
        shown[key] = value;
        require(store->getInt(key, value ^ 1) == value, "a value just set reads otherwise");
        break;
      }
      case 2: {
        const std::string key = program.key();
        store->deleteKey(key);
        shown.erase(key);
        require(!store->hasKey(key), "a deleted key is still there");
        break;
      }
      case 3:
        store->deleteAll();
        shown.clear();
        break;
      case 4:
        if (store->flush())
          stored = shown;
        break;
      case 5:
        diskFull = !diskFull;
        store->setFaults({.failWriting = diskFull});
        break;
      case 6:
        reopen();
        check();
        break;
      case 7: {
        // Another program writes a value of the wrong type while the game is not running.
        const std::string key = program.key();
        reopen();
        store.reset();
        writeWrongType(file, key);
        stored[key] = std::nullopt;
        shown = stored;
        store.emplace(file, log);
        check();
        break;
      }
      case 8: {
        const std::size_t offset = static_cast<std::size_t>(program.byte()) * 97;
        std::uint8_t bytes[4] = {program.byte(), program.byte(), program.byte(), program.byte()};
        reopen();
        store.reset();
        const std::size_t asideBefore = keptAside();
        damage(file, offset, bytes);
        store.emplace(file, log);
        // A damaged file the store recognised is set aside and a fresh store starts, which the
        // model follows. Damage it did not recognise may have changed any value, and later
        // writes into a broken page may change more: from then on only a crash or a sanitizer
        // report counts as a failure.
        trusted = keptAside() > asideBefore;
        stored.clear();
        for (const std::string& key : store->keys())
          stored[key] = std::nullopt;
        for (const auto& entry : store->entries())
          stored[entry.key] = entry.value;
        shown = stored;
        break;
      }
    }
  }
  check();
  reopen();
  check();
  return 0;
}
