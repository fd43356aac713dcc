/*
 * Runs the save and preference tools on a data folder and checks their text, their exit codes and
 * that they leave the folder as it was. The fixture writes saves through the game's own load and
 * save or edits the bytes directly, then calls a tool with string streams and keeps code and
 * output together in a Result. Tests about leaving things alone take a snapshot after the setup
 * and compare it once the tool has run. The last test starts the built executable through a shell
 * to check the exit codes of the process itself.
 */
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/save_tools.hpp"
#include "core/game_modes.hpp"
#include "core/nyx_load_saved.hpp"
#include "core/nyx_save_data.hpp"
#include "core/preferences.hpp"
#include "core/save_file.hpp"
#include "platform/engine/log.hpp"
#include "platform/storage/preference_store.hpp"
#include "tests/core/core_fixture.hpp"
#include "tests/support/hang_guard.hpp"

namespace game::test {
namespace {

class SaveToolsTest : public CoreTest {
 public:
  std::filesystem::path savePath() const { return dataFile("SavedData.json"); }

  // Puts in a fresh record first, so that values set earlier in the same test are not carried into
  // the load and the next save.
  void startRun() {
    Nyx_SaveData::Instance() = Nyx_SaveData();
    Nyx_LoadSaved::LoadProgress();
  }
  void writeSave(int coins) {
    // Going through the game's load and save gives a file whose hash matches its values, so a
    // single edit afterwards is enough to break it.
    startRun();
    Nyx_SaveData::Instance()->coins = coins;
    Nyx_LoadSaved::SaveProgress();
  }
  void editSave(const std::string& from, const std::string& to) {
    std::string text = readBytes(savePath());
    // Replaces the first match and leaves the stored hash alone. The text must hold `from`:
    // otherwise find gives npos and replace throws std::out_of_range, which fails the test instead
    // of letting it go on with an unedited file.
    text.replace(text.find(from), from.size(), to);
    writeBytes(savePath(), text);
  }

  // Every file of the data folder with its bytes.
  std::map<std::string, std::string> snapshot() const {
    // Keyed by file name, so a file added, dropped or rewritten between two snapshots makes them
    // differ.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
      files[entry.path().filename().string()] = readBytes(entry.path());
    return files;
  }

  // verify and show write to a single stream, so their err stays empty; listPrefs captures both.
  struct Result {
    int code;
    std::string out;
    std::string err;
  };
  Result verify() const {
    std::ostringstream out;
    const int code = app::saveVerify(dataFolder(), out);
    return {code, out.str(), {}};
  }
  Result show() const {
    std::ostringstream out;
    const int code = app::saveShow(dataFolder(), out);
    return {code, out.str(), {}};
  }
  Result listPrefs() const {
    std::ostringstream out;
    std::ostringstream err;
    const int code = app::prefsList(dataFolder(), out, err);
    return {code, out.str(), err.str()};
  }
};

TEST_F(SaveToolsTest, VerifySaysWhatTheGameWouldDoAndChangesNothing) {
  const std::string path = (dataFolder() / "SavedData.json").string();
  const struct {
    const char* what;
    std::function<void(SaveToolsTest&)> setup;
    int code;
    std::string out;
  } cases[] = {
      {"no file", [](SaveToolsTest&) {}, 0,
       "absent: " + path + " (the game starts a new game there)\n"},
      {"a saved game", [](SaveToolsTest& t) { t.writeSave(40); }, 0, "valid: " + path + "\n"},
      {"coins edited",
       [](SaveToolsTest& t) {
         t.writeSave(0);
         t.editSave("\"coins\": 0,", "\"coins\": 500,");
       },
       1, "would be reset: " + path + "\nreason: hashOfSaveData does not match the saved values\n"},
      {"no mission open, with a recomputed hash",
       [](SaveToolsTest& t) {
         Nyx_SaveData edited;
         edited.simpleLevels = 0;
         // The hash is taken after the edit, so the file is valid and the low count leads to a
         // note with code 0 instead of a reset.
         edited.hashOfSaveData = saveRecordHash(edited);
         writeBytes(t.savePath(), saveRecordText(edited));
       },
       0,
       "valid: " + path +
           "\nnote: simpleLevels is 0 in the file; it counts as 1, as every mode has its first "
           "mission open\n"},
      {"hash removed",
       [](SaveToolsTest& t) {
         t.writeSave(0);
         // Renaming the key takes the member away while the text stays valid JSON, so the reason
         // is the lacking hash and not a parse error.
         t.editSave("\"hashOfSaveData\"", "\"hash\"");
       },
       1, "would be reset: " + path + "\nreason: it has no hashOfSaveData member\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    // Empties the folder, so that a save from the case before cannot be taken for this one's.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
      std::filesystem::remove_all(entry.path());
    c.setup(*this);
    // Taken after the setup, so the comparison covers what verify itself did.
    const auto before = snapshot();
    const Result result = verify();
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(snapshot(), before);
  }
}

TEST_F(SaveToolsTest, ASaveThatCannotBeReadIsReportedAsSuchNotAsReset) {
  // A link whose way runs through a plain file cannot be followed, even by root, until the way
  // is mended.
  writeBytes(dataFile("plain"), "x");
  // A relative target is resolved from the link's own folder, so this leads through the file plain
  // beside it. As plain is no directory, following the link fails with ENOTDIR, the "Not a
  // directory" of the expected text.
  std::filesystem::create_symlink("plain/SavedData.json", savePath());
  const Result verdict = verify();
  EXPECT_EQ(verdict.code, app::kToolUnreadable);
  EXPECT_EQ(verdict.out, "unreadable: " + savePath().string() +
                             " (the game leaves it as it is and does not save over it)\nreason: "
                             "the file could not be read (Not a directory)\n");
  const Result shown = show();
  EXPECT_EQ(shown.code, app::kToolUnreadable);
  // rfind with position 0 can match at the start only, so this compares a prefix and prints the
  // whole output if it differs.
  EXPECT_EQ(shown.out.rfind("Save file " + savePath().string() +
                                " cannot be read: the game would leave it as it is and play "
                                "without saving\n",
                            0),
            0u)
      << shown.out;
  // is_symlink looks at the link itself and not at its target, which cannot be reached.
  EXPECT_TRUE(std::filesystem::is_symlink(savePath()));
  EXPECT_EQ(filesInDataFolder(), (std::vector<std::string>{"SavedData.json", "plain"}));
}

TEST_F(SaveToolsTest, VerifyGivesTheReasonForTextThatIsNoSave) {
  writeBytes(savePath(), "{\"coins\": 5");
  const Result result = verify();
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.out.find("reason: JSON text could not be read"), std::string::npos)
      << result.out;
}

TEST_F(SaveToolsTest, ShowPrintsEveryFieldAndWhetherTheHashHolds) {
  writeSave(350);
  const auto before = snapshot();
  Result result = show();
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out.rfind("Save file " + savePath().string() + "\n", 0), 0u) << result.out;
  // Names are padded to 20 columns after two leading spaces: coins has 5 letters and gets 15 more
  // spaces. The newline in front ties the match to the start of a line.
  EXPECT_NE(result.out.find("\n  coins               350\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\n  soundVolume         1.0\n"), std::string::npos);
  // SaveProgress leaves the hash in the instance, so the printed one can be compared with it.
  EXPECT_NE(result.out.find("\n  hashOfSaveData      \"" +
                            *Nyx_SaveData::Instance()->hashOfSaveData + "\"\n"),
            std::string::npos);
  EXPECT_NE(result.out.find("The hash holds: the game loads this save\n"), std::string::npos);
  // One line per member of the file, the heading and the verdict.
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 30);

  EXPECT_EQ(snapshot(), before);

  editSave("\"coins\": 350,", "\"coins\": 9999,");
  const auto edited = snapshot();
  result = show();
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.out.find("\n  coins               9999\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("The check fails: the game would keep a copy of this file and start "
                            "a new game\nreason: hashOfSaveData does not match the saved values\n"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(snapshot(), edited);
}

TEST_F(SaveToolsTest, ShowMarksTheFieldsAFileLeavesOut) {
  // Without a hash the file fails the check, yet show still prints what it read: 3 coins from the
  // file, and for qualityLevel the new-save 2 with a mark.
  writeBytes(savePath(), "{\"coins\": 3}");
  const Result result = show();
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.out.find("\n  coins               3\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\n  qualityLevel        2  (not in the file: the new-save value)\n"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("reason: it has no hashOfSaveData member"), std::string::npos);
}

TEST_F(SaveToolsTest, ShowSaysWhichValuesTheGameReadsOtherwise) {
  Nyx_SaveData edited;
  edited.FreeSimple = -7;
  edited.hashOfSaveData = saveRecordHash(edited);
  writeBytes(savePath(), saveRecordText(edited));
  const Result shown = show();
  EXPECT_EQ(shown.code, app::kToolOk);
  // The field line gives the value as the game reads it, 1, while the note at the end keeps the -7
  // of the file.
  EXPECT_NE(shown.out.find("  FreeSimple          1\n"), std::string::npos) << shown.out;
  const std::string tail =
      "The hash holds: the game loads this save, reading some values otherwise (shown as read)\n"
      "note: FreeSimple is -7 in the file; it counts as 1, as every mode has its first mission "
      "open\n";
  // Compares the end of the output. For an output shorter than tail the min makes the start 0, so
  // the whole output is compared; a plain subtraction would wrap round to a huge position and
  // substr would throw.
  EXPECT_EQ(shown.out.substr(shown.out.size() - std::min(shown.out.size(), tail.size())), tail);
}

TEST_F(SaveToolsTest, ShowWithoutAFile) {
  const Result result = show();
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out,
            "No save file at " + savePath().string() + ": the game starts a new game there\n");
}

TEST_F(SaveToolsTest, PrefsListPrintsEveryKeyOfTheStoreAndChangesNothing) {
  Preferences::Instance()->Coins(120);
  setModeNumber(3);
  // While the game runs the latest commits may sit in the write-ahead log only; after it ends
  // they are in the store itself. The list holds them either way.
  for (const bool running : {true, false}) {
    SCOPED_TRACE(running ? "game running" : "game ended");
    if (!running)
      restart();
    const auto before = snapshot();
    const Result result = listPrefs();
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out.rfind("Preference store " + dataFile("prefs.sqlite3").string() + "\n", 0),
              0u);
    EXPECT_NE(result.out.find("\n  ModeSimple = 3\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\n  coins = 120\n"), std::string::npos) << result.out;
    // This test does not set level, so the list reaches beyond the keys changed above.
    EXPECT_NE(result.out.find("\n  level = 1\n"), std::string::npos) << result.out;
    // The heading and the 26 keys of the preferences with the mode key.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 28);
    EXPECT_EQ(snapshot(), before);
  }
}

TEST_F(SaveToolsTest, PrefsListPrintsNoControlByteAStoredKeyHolds) {
  {
    // The inner scope closes the store before the listing opens it, and this log of its own keeps
    // the setup off stderr.
    platform::Log quiet;
    quiet.setEchoToStderr(false);
    platform::PreferenceStore store(dataFile("prefs.sqlite3"), quiet);
    store.setInt("\x1b]0;owned\x07\x1b[2J", 1);  // a new window title, then a cleared screen
    store.setInt(
        "bell\x7f\xc2\x9b"
        "31m",
        2);                                      // DEL, and the one-byte escape of the C1 set
    // ff cannot begin a UTF-8 character and c3 lacks the byte that must follow it, so each is
    // replaced by U+FFFD, the bytes ef bf bd below.
    store.setInt("cut \xff\xc3", 3);             // bytes that are not UTF-8
    store.setInt("Zo\xc3\xab \xe2\x98\x82", 4);  // plain UTF-8 stays as it is
  }
  const Result result = listPrefs();
  EXPECT_EQ(result.code, 0) << result.err;
  // The keys come in byte order, not in the order they were stored: 1b, Z, b, c, which puts the
  // value 4 second.
  EXPECT_EQ(result.out, "Preference store " + dataFile("prefs.sqlite3").string() +
                            "\n"
                            "  \\u001b]0;owned\\u0007\\u001b[2J = 1\n"
                            "  Zo\xc3\xab \xe2\x98\x82 = 4\n"
                            "  bell\\u007f\\u009b31m = 2\n"
                            "  cut \xef\xbf\xbd\xef\xbf\xbd = 3\n");
}

TEST_F(SaveToolsTest, PrefsListOfAPipeSaysSoWithoutWaiting) {
  ASSERT_EQ(::mkfifo(dataFile("prefs.sqlite3").c_str(), 0600), 0);
  // Opening a pipe for reading normally blocks until a writer comes, and there is none here, so a
  // tool that simply opened it would hang the test run.
  const platform::test::HangGuard guard("listing a pipe");
  const Result result = listPrefs();
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.err, "The preference store " + dataFile("prefs.sqlite3").string() +
                            " cannot be read as it stands: " + dataFile("prefs.sqlite3").string() +
                            " is no file (it is a pipe, not a regular file); the game would move "
                            "it aside and start a fresh store\n");
}

TEST_F(SaveToolsTest, PrefsListWithoutAStoreCreatesNone) {
  const Result result = listPrefs();
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out, "No preference store at " + dataFile("prefs.sqlite3").string() +
                            ": every preference reads as its fallback\n");
  // SQLite by default creates a database file that is missing when it is opened, so this would
  // show a listing that opened the store without looking first.
  EXPECT_TRUE(filesInDataFolder().empty());
}

TEST_F(SaveToolsTest, PrefsListOfADamagedStoreSaysWhatTheGameWouldDoAndLeavesIt) {
  writeBytes(dataFile("prefs.sqlite3"), "this is not a database");
  const auto before = snapshot();
  const Result result = listPrefs();
  EXPECT_EQ(result.code, 1);
  // A failed listing leaves out empty, without even the heading, so a reader of that stream gets
  // no partial list.
  EXPECT_TRUE(result.out.empty());
  EXPECT_NE(result.err.find("The preference store " + dataFile("prefs.sqlite3").string() +
                            " cannot be read as it stands; the game would report:\n  Preference "
                            "store " +
                            dataFile("prefs.sqlite3").string() + " was damaged"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(snapshot(), before);
}

int run(const std::string& arguments) {
  const std::string command =
      std::string(PARADROP_EXECUTABLE) + " " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code, so it has to be unpacked. -1 stands for
  // a command that did not exit normally and equals no code expected below.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SaveToolsTest, TheExecutableGivesTheToolsExitCodes) {
  // Quoted for the shell, so that a path with spaces stays one argument.
  const std::string folder = "'" + dataFolder().string() + "'";
  EXPECT_EQ(run("save verify --data-dir " + folder), 0);
  EXPECT_TRUE(filesInDataFolder().empty());
  writeSave(0);
  EXPECT_EQ(run("save verify --data-dir " + folder), 0);
  // The option is accepted ahead of the command as well as after it.
  EXPECT_EQ(run("--data-dir " + folder + " save show"), 0);
  EXPECT_EQ(run("prefs list --data-dir " + folder), 0);
  editSave("\"coins\": 0,", "\"coins\": 500,");
  EXPECT_EQ(run("save verify --data-dir " + folder), 1);
  EXPECT_EQ(run("save show --data-dir " + folder), 1);
  // The save has to go first, as create_symlink fails on a name that exists.
  std::filesystem::remove(savePath());
  writeBytes(dataFile("plain"), "x");
  std::filesystem::create_symlink("plain/SavedData.json", savePath());
  EXPECT_EQ(run("save verify --data-dir " + folder), 3);
  // The game itself still runs as before.
  EXPECT_EQ(run("--headless --frames 3 --data-dir " + folder), 0);
}

}  // namespace
}  // namespace game::test
