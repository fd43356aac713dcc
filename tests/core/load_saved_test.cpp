/*
 * Takes the save record through whole runs: a run starts by loading, changes the shared record,
 * saves, and a restart over the same folder shows what really reached the disk. Between runs the
 * tests edit or replace the file, or switch on file system faults in the engine's context. A file
 * that was read but fails its check is moved aside and replaced by a new save, while one that
 * could not be read for a passing reason is left alone and not written in that run. Results are
 * judged by the record, the exact bytes on disk, the names left in the folder and the log
 * together, since one of these alone often cannot tell a load from a reset.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/nyx_load_saved.hpp"
#include "core/nyx_save_data.hpp"
#include "core/preferences.hpp"
#include "core/save_file.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/storage/json.hpp"
#include "tests/core/core_fixture.hpp"
#include "tests/support/hang_guard.hpp"
#include "tests/support/odd_files.hpp"

namespace game::test {
namespace {

// What follows the prefix differs from file to file, so the tests find set-aside files by this
// start and take the full name from the folder.
constexpr const char* kAsidePrefix = "SavedData.json.damaged-";

class LoadSavedTest : public CoreTest {
 protected:
  // What the first scene of a run does.
  static void startRun() {
    // Puts a default record in place first, so whatever the file does not supply starts from
    // defaults and nothing carries over from earlier in the run.
    Nyx_SaveData::Instance() = Nyx_SaveData();
    Nyx_LoadSaved::LoadProgress();
  }
  // Dereferences an optional that is empty in a new run, so call it only after startRun() or
  // LoadProgress() has made the record.
  static Nyx_SaveData& shared() { return *Nyx_SaveData::Instance(); }
  std::filesystem::path savePath() const { return dataFile("SavedData.json"); }
  std::string saveBytes() const { return readBytes(savePath()); }

  // The new save with its hash, as a first start writes it.
  static Nyx_SaveData newSave() {
    // The hash does not depend on the hash field itself, so it can be computed from a record that
    // has none yet and stored in that same record afterwards.
    Nyx_SaveData record;
    record.hashOfSaveData = saveRecordHash(record);
    return record;
  }

  std::vector<std::string> asideNames() const {
    std::vector<std::string> names;
    for (const std::string& name : filesInDataFolder()) {
      // Searching backwards from position 0 can match only at the start, which makes this a test
      // for the prefix.
      if (name.rfind(kAsidePrefix, 0) == 0)
        names.push_back(name);
    }
    return names;
  }

  // restart() keeps the folder, so tests that loop over cases call this to drop the files, folders
  // and links of the case before. A link is removed itself and its target is not touched.
  void emptyDataFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
      std::filesystem::remove_all(entry.path());
  }
};

TEST_F(LoadSavedTest, TheFirstStartCreatesAValidFileAndTheSecondLoadsIt) {
  startRun();
  // Comparing the whole log also proves that a first start writes no warning or error about the
  // absent file.
  EXPECT_EQ(
      log().lines(),
      (std::vector<platform::LogLine>{
          {platform::LogLevel::Info, "New Game Creation Successful --> " + savePath().string()}}));
  EXPECT_EQ(shared(), newSave());
  const std::string firstFile = saveBytes();
  EXPECT_EQ(firstFile, saveRecordText(newSave()));
  EXPECT_EQ(checkSaveFile(savePath(), Nyx_SaveData()).state, SaveFileState::Valid);

  restart();
  startRun();
  // A silent second start tells loading from creating: a run that made a new save again would end
  // with the same record and the same bytes, but would log its creation line.
  EXPECT_TRUE(log().lines().empty()) << logText();
  EXPECT_EQ(shared(), newSave());
  EXPECT_EQ(saveBytes(), firstFile);
}

TEST_F(LoadSavedTest, SavedProgressIsWhatTheNextRunLoads) {
  startRun();
  shared().FreeSimple = 4;
  shared().coins = 350;
  shared().player3Unlocked = true;
  shared().soundVolume = 0.35f;
  Nyx_LoadSaved::SaveProgress();
  // Copied after the save because SaveProgress() puts the new hash into the shared record; a copy
  // taken before it would still carry the old hash and differ from what the next run loads.
  const Nyx_SaveData saved = shared();
  EXPECT_EQ(saved.hashOfSaveData, Nyx_LoadSaved::HashGenerator(Nyx_LoadSaved::SaveObjectJSON()));

  restart();
  startRun();
  EXPECT_EQ(log().countErrors(), 0u) << logText();
  EXPECT_EQ(shared(), saved);
}

// Each case turns the text of one valid new save, or its parsed form, into an edited file, and a
// fresh run then loads that file.
TEST_F(LoadSavedTest, EditedFilesLoadOrResetAsTheirValuesSay) {
  using Edit = std::function<std::string(const std::string& file, const platform::Json& json)>;
  const auto dump = [](const platform::Json& json, int indent = platform::kJsonIndent) {
    return platform::dumpJsonPretty(json, indent);
  };
  // The returned edit keeps its own copies of the key and the value, since it runs in the loop
  // below, long after this call has returned.
  const auto set = [&](const char* key, platform::Json value) -> Edit {
    return [=](const std::string&, const platform::Json& json) {
      platform::Json edited = json;
      edited[key] = value;
      return dump(edited);
    };
  };
  // Works on the raw text because parsing and dumping again could change how a number is written,
  // and spellings such as 1.0, 2e0 and -0.0 are the very thing under test. If the text to replace
  // is not found, the file comes back unchanged.
  const auto replaced = [](std::string from, std::string to) -> Edit {
    return [=](const std::string& file, const platform::Json&) {
      std::string text = file;
      const auto at = text.find(from);
      return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
  };
  // Several rows that must fail use a value that a careless conversion would turn back into the
  // one the hash was made from. 4294967296 is 2 to the power of 32 and would wrap to 0, the coins
  // of a new save; 0.5 would be cut to 0; the string "1.0" would parse to the default volume.
  // These have to fail on type or range, as the hash alone would not catch them.
  const struct {
    const char* what;
    Edit edit;
    bool loads;
  } cases[] = {
      // Reformatting keeps every value, and the hash is taken over the values.
      {"re-indented", [&](auto&, auto& json) { return dump(json, 2); }, true},
      {"on one line", [&](auto&, auto& json) { return dump(json, -1); }, true},
      {"keys reordered",
       [&](auto&, auto& json) {
         platform::Json reversed = platform::Json::object();
         std::vector<std::string> keys;
         for (const auto& item : json.items())
           keys.push_back(item.key());
         std::reverse(keys.begin(), keys.end());
         for (const std::string& key : keys)
           reversed[key] = json[key];
         return dump(reversed);
       },
       true},
      {"Windows line ends",
       [](const std::string& file, auto&) {
         // Line ends are changed byte by byte in the text, since they are white space to a JSON
         // parser and would be lost in the parsed form.
         std::string text;
         for (char c : file)
           text += c == '\n' ? std::string("\r\n") : std::string(1, c);
         return text;
       },
       true},
      {"a member that names no field", set("bonus", 99), true},
      {"a whole number for a float", set("soundVolume", 1), true},
      {"only the hash of a new save",
       [&](auto&, auto& json) {
         // Members that are missing keep their defaults, so the record built from this file equals
         // a new save and the hash still matches.
         platform::Json only = platform::Json::object();
         only["hashOfSaveData"] = json["hashOfSaveData"];
         return dump(only);
       },
       true},
      // Whole numbers as other writers put them: the same values, so the same hash.
      {"whole fraction for an int", replaced("\"FreeSimple\": 1,", "\"FreeSimple\": 1.0,"), true},
      {"exponent for an int", replaced("\"qualityLevel\": 2,", "\"qualityLevel\": 2e0,"), true},
      {"negative zero for an int", replaced("\"coins\": 0,", "\"coins\": -0.0,"), true},
      // Changed values.
      {"coins 0 -> 500", replaced("\"coins\": 0,", "\"coins\": 500,"), false},
      {"no hashOfSaveData",
       [&](auto&, auto& json) {
         // All values stay right here; a missing hash is enough to fail the check.
         platform::Json edited = json;
         edited.erase("hashOfSaveData");
         return dump(edited);
       },
       false},
      {"hash in capitals",
       [&](auto&, auto& json) {
         // The digits mean the same number in capitals, but the hash is compared as text and the
         // stored form is lowercase.
         platform::Json edited = json;
         std::string hash = json["hashOfSaveData"].template get<std::string>();
         std::transform(hash.begin(), hash.end(), hash.begin(), ::toupper);
         edited["hashOfSaveData"] = hash;
         return dump(edited);
       },
       false},
      {"empty hash", set("hashOfSaveData", ""), false},
      // Wrong types and ranges, even where the value would hash the same.
      {"string for an int", set("coins", "0"), false},
      {"fraction for an int", set("coins", 0.5f), false},
      {"int beyond 32 bits", set("coins", 4294967296LL), false},
      {"whole number beyond what a float tells apart",
       replaced("\"coins\": 0,", "\"coins\": 16777216.0,"), false},
      {"float beyond single precision", replaced("\"soundVolume\": 1.0,", "\"soundVolume\": 1e39,"),
       false},
      {"string for a float", set("musicVolume", "1.0"), false},
      {"number for a bool", set("soundEnable", 1), false},
      {"null for a bool", set("removeAds", nullptr), false},
      {"number for the hash", set("hashOfSaveData", 12), false},
      // Not a save file at all.
      {"empty file", [](auto&, auto&) { return std::string(); }, false},
      {"cut in half",
       [](const std::string& file, auto&) { return file.substr(0, file.size() / 2); }, false},
      {"trailing text", [](const std::string& file, auto&) { return file + "x"; }, false},
      // The parser alone would stop at a NUL byte and pass the good save before it.
      {"a NUL byte and bytes after it",
       [](const std::string& file, auto&) { return file + std::string("\0garbage", 8); }, false},
      {"a NUL byte inside",
       [](const std::string& file, auto&) {
         // Inserted by count and character, since a C string literal would end at the NUL. It
         // lands between two members, so it tests a NUL with good data on both sides of it.
         std::string text = file;
         text.insert(text.find("\"coins\""), 1, '\0');
         return text;
       },
       false},
      {"an array", [](auto&, auto&) { return std::string("[]"); }, false},
      {"null", [](auto&, auto&) { return std::string("null"); }, false},
      {"binary bytes", [](auto&, auto&) { return std::string("\xff\xfe\x00\x01", 4); }, false},
      {"nested far too deep",
       [](const std::string& file, auto&) {
         // Puts a new first member before the file's own ones: 5000 opening and 5000 closing
         // brackets, then everything from the first quote on. The brackets balance and a member
         // that names no field is harmless, as the "bonus" row shows, so the depth is all that can
         // fail this file.
         return "{\"deep\": " + std::string(5000, '[') + std::string(5000, ']') + ", " +
                file.substr(file.find('"'));
       },
       false},
  };

  startRun();
  const std::string validFile = saveBytes();
  const platform::Json validJson = *platform::parseJson(validFile);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives the case a new engine with an empty log, so the counts below belong to this case
    // alone.
    restart();
    emptyDataFolder();
    const std::string edited = c.edit(validFile, validJson);
    writeBytes(savePath(), edited);
    startRun();

    // Holds for both outcomes: the files that load carry the values of a new save, and a reset
    // produces one. The file, the log and the set-aside names below tell the two apart.
    EXPECT_EQ(shared(), newSave());
    if (c.loads) {
      EXPECT_EQ(log().countErrors(), 0u) << logText();
      // Loading must not write the file again, or the reordered keys and odd number forms would be
      // gone.
      EXPECT_EQ(saveBytes(), edited);
      EXPECT_TRUE(asideNames().empty());
      continue;
    }
    EXPECT_EQ(log().count("Save file modification detected, Resetting your progress !"), 1u)
        << logText();
    EXPECT_EQ(log().lines().back().text,
              "Save file modification detected, Resetting your progress !");
    EXPECT_EQ(saveBytes(), validFile);
    const std::vector<std::string> aside = asideNames();
    ASSERT_EQ(aside.size(), 1u);
    // The player's file is kept byte for byte, whatever was wrong with it.
    EXPECT_EQ(readBytes(dataFile(aside[0])), edited);
    // The reason is taken from checking the same text directly, so the log must give the first
    // problem found. at() throws if the check finds none, which fails the case instead of passing
    // it.
    EXPECT_TRUE(log().contains("Save file " + savePath().string() + " failed its check (" +
                               checkSaveText(edited, Nyx_SaveData()).problems.at(0) +
                               "); kept it as " + dataFile(aside[0]).string()))
        << logText();
  }
}

TEST_F(LoadSavedTest, AResetDropsEveryValueOfTheFileButLeavesThePreferences) {
  startRun();
  shared().FreeSimple = 5;
  shared().windEnable = true;
  Nyx_LoadSaved::SaveProgress();
  Preferences::Instance()->Coins(120);
  std::string file = saveBytes();
  // 11 is the length of the text being replaced, from the opening quote to the comma. The hash in
  // the file stays that of the saved progress, so changing the coins alone breaks the match.
  file.replace(file.find("\"coins\": 0,"), 11, "\"coins\": 500,");
  writeBytes(savePath(), file);

  restart();
  startRun();
  EXPECT_EQ(shared(), newSave());
  EXPECT_EQ(saveBytes(), saveRecordText(newSave()));
  // The balance in the preferences is stored apart from the save file, so a reset does not reach
  // it.
  EXPECT_EQ(Preferences::Instance()->Coins(), 120);
}

// Covers a save that fails at different stages: at the first byte, part way through, at the sync
// and at the final rename. In each the old file has to stay whole.
TEST_F(LoadSavedTest, AFailedWriteLeavesTheOldFileAndTheRecordInMemory) {
  const struct {
    const char* what;
    platform::FileSystemFaults faults;
  } cases[] = {
      {"nothing written", {.failAfterBytes = 0}},
      {"cut short", {.failAfterBytes = 100}},
      {"sync fails", {.failFileSync = true}},
      {"rename fails", {.failRename = true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    emptyDataFolder();
    startRun();
    shared().FreeSimple = 2;
    Nyx_LoadSaved::SaveProgress();
    const std::string oldFile = saveBytes();
    // Taken after a good save, so it holds both the values and the hash that are on disk.
    const Nyx_SaveData before = shared();

    engine().context().get<SaveFileFaults>().faults = c.faults;
    shared().FreeSimple = 3;
    Nyx_LoadSaved::SaveProgress();
    EXPECT_EQ(saveBytes(), oldFile);
    EXPECT_EQ(shared().FreeSimple, 3);
    // The hash still belongs to the last save that was written, although FreeSimple has moved on
    // to 3. Only a save that reaches the disk updates it.
    EXPECT_EQ(shared().hashOfSaveData, before.hashOfSaveData);
    EXPECT_EQ(log().lines().back(),
              (platform::LogLine{platform::LogLevel::Error,
                                 "Progress could not be saved to " + savePath().string() +
                                     "; it stays in memory and the next save tries again"}));
    // The failed write must also clean up its temporary file.
    EXPECT_EQ(filesInDataFolder(), std::vector<std::string>{"SavedData.json"});

    // The next run loads the old progress as it was.
    restart();
    startRun();
    EXPECT_EQ(log().countErrors(), 0u) << logText();
    EXPECT_EQ(shared(), before);
  }
}

TEST_F(LoadSavedTest, TheNextSaveAfterAFailedOneWritesTheProgress) {
  startRun();
  // Unlike the test above, this one ends the fault within the same run. Nothing changes in the
  // record between the two saves, so the second has to write even though the caller has no new
  // progress.
  engine().context().get<SaveFileFaults>().faults.failRename = true;
  shared().killerLevels = 6;
  Nyx_LoadSaved::SaveProgress();
  engine().context().get<SaveFileFaults>().faults = {};
  Nyx_LoadSaved::SaveProgress();
  restart();
  startRun();
  EXPECT_EQ(shared().killerLevels, 6);
}

TEST_F(LoadSavedTest, AnUnreadableSaveIsMovedAsideAndReplaced) {
  // A folder where the file should be cannot be read, nor copied.
  std::filesystem::create_directory(savePath());
  // A file inside shows that the folder was moved whole, with its contents, and not emptied or
  // deleted to make room.
  writeBytes(savePath() / "inside", "kept");
  startRun();
  EXPECT_EQ(shared(), newSave());
  EXPECT_EQ(saveBytes(), saveRecordText(newSave()));
  const std::vector<std::string> aside = asideNames();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readBytes(dataFile(aside[0]) / "inside"), "kept");
  EXPECT_EQ(log().lines().back().text,
            "Save file modification detected, Resetting your progress !");
}

TEST_F(LoadSavedTest, WhatIsNoFileInPlaceOfTheSaveIsMovedAsideSoLaterRunsSaveAgain) {
  const TempFolder elsewhere;
  // Each row puts something other than a regular file at the save path. The link for the loop has
  // a relative target, its own name, so it resolves to itself. The socket's entry has to outlast
  // the BoundSocket object, which is gone before the load begins.
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  } cases[] = {
      {"a pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "it is a pipe, not a regular file"},
      {"a socket", [](const auto& p) { platform::test::BoundSocket socket(p); },
       "it is a socket, not a regular file"},
      {"a loop of links", [](const auto& p) { std::filesystem::create_symlink(p.filename(), p); },
       "it is a loop of links"},
      {"a link to a process's memory",
       [](const auto& p) { std::filesystem::create_symlink("/proc/self/mem", p); },
       "it is a file the kernel makes up, not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    emptyDataFolder();
    c.make(savePath());
    {
      // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
      // does here. The braces limit the guard to the load, so the checks after it do not run under
      // it.
      const platform::test::HangGuard guard(std::string("loading over ") + c.what);
      startRun();
    }
    EXPECT_EQ(shared(), newSave());
    const std::vector<std::string> aside = asideNames();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(log().contains("Save file " + savePath().string() +
                               " failed its check (the file could not be read (" + c.reason +
                               ")); kept it as " + dataFile(aside[0]).string()))
        << logText();
    // Progress made now is kept, and the next run loads it.
    shared().coins = 60;
    Nyx_LoadSaved::SaveProgress();
    restart();
    startRun();
    EXPECT_EQ(shared().coins, 60);
    EXPECT_EQ(log().countErrors(), 0u) << logText();
  }
}

TEST_F(LoadSavedTest, ASaveWithNoMissionOpenOpensTheFirstAndSaysSo) {
  for (const int count : {0, -7}) {
    SCOPED_TRACE(count);
    restart();
    emptyDataFolder();
    Nyx_SaveData edited;
    edited.FreeSimple = count;
    edited.coins = 250;
    // Hashing the edited record makes the file pass its check. The odd count is therefore met as a
    // value in a good save, which is corrected with a warning, and not as damage, which would lose
    // the 250 coins.
    edited.hashOfSaveData = saveRecordHash(edited);
    writeBytes(savePath(), saveRecordText(edited));
    startRun();
    EXPECT_EQ(shared().FreeSimple, 1);
    EXPECT_EQ(shared().coins, 250);
    EXPECT_EQ(log().lines(),
              (std::vector<platform::LogLine>{
                  {platform::LogLevel::Warn,
                   "Save file " + savePath().string() + ": FreeSimple is " + std::to_string(count) +
                       " in the file; it counts as 1, as every mode has its first mission "
                       "open"}}));
    EXPECT_EQ(asideNames(), std::vector<std::string>{});
    // The next save writes the count as the game read it, and then there is nothing to say.
    Nyx_LoadSaved::SaveProgress();
    restart();
    startRun();
    EXPECT_EQ(shared().FreeSimple, 1);
    EXPECT_TRUE(log().lines().empty()) << logText();
  }
}

TEST_F(LoadSavedTest, ASaveWhoseFolderCouldNotBeSyncedIsSavedAndSaysOnlyThat) {
  startRun();
  engine().context().get<SaveFileFaults>().faults.failFolderSync = true;
  // Drops the line about the new game, so the comparison below sees only what the second save
  // logs.
  log().clearCaptured();
  shared().coins = 90;
  Nyx_LoadSaved::SaveProgress();
  // The file is in place: the run must not also say that the progress could not be saved.
  EXPECT_EQ(log().lines(),
            (std::vector<platform::LogLine>{
                {platform::LogLevel::Error,
                 "Wrote " + savePath().string() +
                     " but could not sync its folder (Input/output error); the new file may not "
                     "survive a power cut"}}));
  // The write counts as done, so the record takes the new hash, unlike after a failed write. For
  // the same reason nothing is held back and the next call returns true.
  EXPECT_EQ(shared().hashOfSaveData, saveRecordHash(shared()));
  EXPECT_TRUE(Nyx_LoadSaved::SaveHeldBackProgress());
  restart();
  startRun();
  EXPECT_EQ(shared().coins, 90);
}

// Being out of file descriptors or hitting a read error says nothing about the contents, so
// treating the file as damaged would cost the player good progress. The run plays on in memory and
// leaves the file as it found it.
TEST_F(LoadSavedTest, ASaveThatCannotBeReadIsLeftAloneAndNeverWrittenInThatRun) {
  const struct {
    const char* what;
    platform::FileSystemFaults faults;
    const char* reason;
  } cases[] = {
      {"no file descriptor left", {.failOpenForReading = true}, "Too many open files"},
      {"an I/O error while reading", {.failReading = true}, "Input/output error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    emptyDataFolder();
    startRun();
    shared().coins = 777;
    Nyx_LoadSaved::SaveProgress();
    const std::string progress = saveBytes();

    restart();
    // Has to come after the restart, since the faults belong to the engine's context and end with
    // it, and before startRun(), which does the reading.
    engine().context().get<SaveFileFaults>().faults = c.faults;
    startRun();
    EXPECT_EQ(shared(), newSave());
    EXPECT_EQ(log().lines(),
              (std::vector<platform::LogLine>{
                  {platform::LogLevel::Error,
                   "Save file " + savePath().string() +
                       " could not be read (the file could not "
                       "be read (" +
                       c.reason +
                       ")); it is left as it is, and this run plays on from a new game in memory "
                       "without writing over it"}}));
    // Playing on saves nothing, and says so once.
    shared().coins = 5;
    // Saves twice to show that the refusal is logged once per run, not at each save.
    Nyx_LoadSaved::SaveProgress();
    Nyx_LoadSaved::SaveProgress();
    // True here does not mean that a file was written: this run may not write, so it has no
    // progress waiting for another try.
    EXPECT_TRUE(Nyx_LoadSaved::SaveHeldBackProgress());
    EXPECT_EQ(log().count("Progress is not saved to " + savePath().string() +
                          " in this run: the file there could not be read or kept aside, so it "
                          "is never written over"),
              1u)
        << logText();
    EXPECT_EQ(saveBytes(), progress);
    // No second name means that the file was not set aside and that no temporary file was started.
    EXPECT_EQ(filesInDataFolder(), std::vector<std::string>{"SavedData.json"});

    // Once the file can be read again, the progress is all there.
    restart();
    startRun();
    EXPECT_EQ(shared().coins, 777);
    EXPECT_EQ(log().countErrors(), 0u) << logText();
  }
}

TEST_F(LoadSavedTest, ShortReadsStillReadTheWholeSave) {
  startRun();
  shared().coins = 31;
  Nyx_LoadSaved::SaveProgress();
  restart();
  // A read may return fewer bytes than asked for before the end of the file. The loader has to go
  // on until the end; stopping at the first short read would leave a cut-off text, and that fails
  // the check and resets the progress.
  engine().context().get<SaveFileFaults>().faults.shortReads = 7;
  startRun();
  EXPECT_EQ(shared().coins, 31);
  EXPECT_EQ(log().countErrors(), 0u) << logText();
}

TEST_F(LoadSavedTest, AFileFarTooLargeForASaveIsMovedAsideUnread) {
  // One byte over the limit, the smallest size that must be refused.
  const std::string huge(kMaxSaveFileBytes + 1, ' ');
  writeBytes(savePath(), huge);
  startRun();
  EXPECT_EQ(shared(), newSave());
  EXPECT_EQ(saveBytes(), saveRecordText(newSave()));
  const std::vector<std::string> aside = asideNames();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readBytes(dataFile(aside[0])), huge);
  EXPECT_TRUE(log().contains("Save file " + savePath().string() +
                             " failed its check (the file is far too large for a save (it is " +
                             std::to_string(kMaxSaveFileBytes + 1) + " bytes, more than the " +
                             std::to_string(kMaxSaveFileBytes) + " allowed)); kept it as " +
                             dataFile(aside[0]).string()))
      << logText();
  // Only the copy is kept: nothing was copied, so no error line says a copy failed.
  EXPECT_EQ(log().countErrors(), 1u) << logText();
}

// The link itself is renamed and never followed. Copying through it would place the contents of a
// file from elsewhere in the data folder.
TEST_F(LoadSavedTest, ALinkInPlaceOfTheSaveIsMovedAsideWithoutCopyingWhatItPointsAt) {
  const TempFolder elsewhere;
  const std::filesystem::path target = elsewhere / "passwd";
  writeBytes(target, "root:x:0:0:secret\n");
  std::filesystem::create_symlink(target, savePath());
  startRun();
  EXPECT_EQ(shared(), newSave());
  EXPECT_EQ(saveBytes(), saveRecordText(newSave()));
  EXPECT_FALSE(std::filesystem::is_symlink(savePath()));
  const std::vector<std::string> aside = asideNames();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_symlink(dataFile(aside[0])));
  // The set-aside link still points at the same target, and the target keeps its contents.
  EXPECT_EQ(std::filesystem::read_symlink(dataFile(aside[0])), target);
  EXPECT_EQ(readBytes(target), "root:x:0:0:secret\n");
  // Looks for the target's text in every regular file of the folder, the new save included. Links
  // are skipped because reading one would follow it to the target and find the text there.
  for (const std::string& name : filesInDataFolder()) {
    if (!std::filesystem::is_symlink(dataFile(name))) {
      EXPECT_EQ(readBytes(dataFile(name)).find("secret"), std::string::npos) << name;
    }
  }
}

TEST_F(LoadSavedTest, TemporaryFilesOfCutOffWritesAreRemovedAtTheStart) {
  startRun();
  const std::string progress = saveBytes();
  // Both names end in six characters after "tmp-". The name ending in "short" below has five, so
  // the cleanup has to match the full shape of a temporary name and not just its start.
  for (const char* name : {"SavedData.json.tmp-a1B2c3", "SavedData.json.tmp-zzzzzz"})
    writeBytes(dataFile(name), "half a save");
  // Names that only look alike are not ours to remove.
  writeBytes(dataFile("SavedData.json.tmp-short"), "kept");
  writeBytes(dataFile("notes.txt"), "kept");
  restart();
  startRun();
  EXPECT_EQ(filesInDataFolder(),
            (std::vector<std::string>{"SavedData.json", "SavedData.json.tmp-short", "notes.txt"}));
  EXPECT_EQ(saveBytes(), progress);
  EXPECT_TRUE(log().contains("Removed 2 temporary files left in " + dataFolder().string() +
                             " by writes that were cut off"))
      << logText();
}

TEST_F(LoadSavedTest, ProgressHeldBackByAFailedSaveIsWrittenOnQuit) {
  startRun();
  engine().context().get<SaveFileFaults>().faults.failRename = true;
  shared().expertLevels = 4;
  Nyx_LoadSaved::SaveProgress();
  // With the fault still on, the retry fails and returns false, and the progress has to stay held
  // back for the attempt after it.
  EXPECT_FALSE(Nyx_LoadSaved::SaveHeldBackProgress());
  engine().context().get<SaveFileFaults>().faults = {};
  EXPECT_TRUE(Nyx_LoadSaved::SaveHeldBackProgress());
  restart();
  startRun();
  EXPECT_EQ(shared().expertLevels, 4);
}

TEST_F(LoadSavedTest, SavingBeforeTheRecordExistsWritesNothing) {
  // No startRun() came before, so there is no record. Saving must not make one up, because writing
  // a default record could replace real progress; loading does make one, as the next test shows.
  Nyx_LoadSaved::SaveProgress();
  EXPECT_FALSE(std::filesystem::exists(savePath()));
  EXPECT_EQ(log().lines(), (std::vector<platform::LogLine>{
                               {platform::LogLevel::Error,
                                "Progress was not saved: the save record has not been made yet"}}));
  EXPECT_FALSE(Nyx_SaveData::Instance().has_value());
}

TEST_F(LoadSavedTest, LoadingBeforeTheRecordExistsMakesOne) {
  Nyx_LoadSaved::LoadProgress();
  ASSERT_TRUE(Nyx_SaveData::Instance().has_value());
  EXPECT_EQ(shared(), newSave());
}

TEST_F(LoadSavedTest, TheSharedRecordBelongsToTheRun) {
  EXPECT_FALSE(Nyx_SaveData::Instance().has_value());
  startRun();
  shared().coins = 3;
  // The record goes away with the engine, so coins from one run cannot leak into the next without
  // passing through the file.
  restart();
  EXPECT_FALSE(Nyx_SaveData::Instance().has_value());
}

TEST_F(LoadSavedTest, DeleteProgressRemovesTheFileIfThereIsOne) {
  // No file exists yet, so this call must do nothing and log no error.
  Nyx_LoadSaved::DeleteProgress();
  startRun();
  Nyx_LoadSaved::DeleteProgress();
  EXPECT_FALSE(std::filesystem::exists(savePath()));
  EXPECT_EQ(log().countErrors(), 0u);
}

TEST_F(LoadSavedTest, TheHelpersWorkOnTheSharedRecord) {
  EXPECT_EQ(Nyx_LoadSaved::GetSavePath(), (dataFolder() / "SavedData.json").string());
  startRun();
  shared().coins = 77;
  // The copy comes without its hash because the hash is computed over the text of such a copy; the
  // hash cannot be part of its own input. The shared record keeps its own.
  const Nyx_SaveData copy = Nyx_LoadSaved::SaveObjectCreator();
  EXPECT_EQ(copy.coins, 77);
  EXPECT_FALSE(copy.hashOfSaveData.has_value());
  EXPECT_TRUE(shared().hashOfSaveData.has_value());
  EXPECT_EQ(Nyx_LoadSaved::SaveObjectJSON(), saveRecordText(copy));
  // The standard's own test vectors.
  EXPECT_EQ(Nyx_LoadSaved::HashGenerator("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // The digests are SHA-256 written as lowercase hex, which is the form the check expects in the
  // file.
  EXPECT_EQ(Nyx_LoadSaved::HashGenerator(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
}  // namespace game::test
