// `paradrop drive` as another program meets it: a child process fed a request file, its stdout
// read back line by line. Only replies may reach stdout; the log goes to stderr.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/storage/json.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using platform::Json;

// Each test hands a list of request lines to the drive helper, which runs the built binary once
// through the shell and returns what it left behind: exit status, parsed replies in the order
// printed, and the raw log text. The tests share no state, as each makes its own temporary folder,
// and within it the run's name picks the request, output, log and data paths. One session is
// checked reply by reply, bad starts by status and reason, and a recording by comparing two logs.
struct Outcome {
  int status = -1;
  std::vector<Json> replies;
  std::string stderrText;
};

// Binary mode keeps the bytes as written, which the log comparison relies on. A file that can't be
// opened yields an empty string, not an error.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the driver on `requests` in its own data folder under `work`.
Outcome drive(const platform::test::TempFolder& work, const std::string& name,
              const std::vector<std::string>& requests, const std::string& extraArgs = "") {
  const auto in = work.path() / (name + ".in");
  {
    // The inner scope closes the file, and so flushes it, before the child reads it.
    std::ofstream out(in);
    for (const std::string& r : requests)
      out << r << '\n';
  }
  const auto out = work.path() / (name + ".out");
  const auto err = work.path() / (name + ".err");
  // The extra arguments go to the shell as they are, so callers quote paths themselves.
  const std::string command = std::string("'") + PARADROP_BIN + "' drive --data-dir '" +
                              (work.path() / (name + ".data")).string() + "' " + extraArgs +
                              " < '" + in.string() + "' > '" + out.string() + "' 2> '" +
                              err.string() + "'";
  Outcome run;
  const int raw = std::system(command.c_str());
  // An ordinary exit gives its code, such as 2; anything else, a failed launch included, becomes
  // -1, which no exit code equals.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream lines(slurp(out));
  std::string line;
  while (std::getline(lines, line)) {
    auto reply = platform::parseJson(line);
    // A bad line fails the test but is skipped, so later replies move down one index.
    EXPECT_TRUE(reply.has_value()) << "not a JSON reply on stdout: " << line;
    if (reply)
      run.replies.push_back(*reply);
  }
  run.stderrText = slurp(err);
  return run;
}

TEST(DriveProcess, OneReplyPerRequestUntilQuit) {
  platform::test::TempFolder work;
  Outcome run = drive(work, "session",
                      {R"({"id":1,"cmd":"scenes"})", "}{", R"({"id":2,"cmd":"teleport"})",
                       R"({"id":3,"cmd":"step","frames":60})", R"({"id":4,"cmd":"log"})",
                       R"({"id":5,"cmd":"quit"})", R"({"id":6,"cmd":"scenes"})"});
  EXPECT_EQ(run.status, 0);
  // Seven requests went in and the one after quit gets no answer, leaving six. The malformed
  // second line still takes a reply. This stops the test before the indexing below could run past
  // the end.
  ASSERT_EQ(run.replies.size(), 6u) << "nothing after quit";
  EXPECT_EQ(run.replies[0]["ok"], true);
  EXPECT_FALSE(run.replies[0]["active"].get<std::string>().empty());
  EXPECT_EQ(run.replies[1]["ok"], false);
  EXPECT_EQ(run.replies[2]["error"], "unknown command \"teleport\"");
  EXPECT_EQ(run.replies[3]["frame"], 60);
  EXPECT_FALSE(run.replies[4]["lines"].empty());
  EXPECT_EQ(run.replies[5], Json::parse(R"({"id":5,"ok":true})"));
}

TEST(DriveProcess, TheGamesOwnQuitEndsTheSessionAfterTheStepThatRanIntoIt) {
  platform::test::TempFolder work;
  Outcome run = drive(work, "quitting",
                      {R"({"cmd":"step","seconds":8})", R"({"cmd":"press","widget":"BtnOk"})",
                       R"({"cmd":"step","seconds":1})", R"({"cmd":"press","widget":"BtnQuit"})",
                       R"({"cmd":"step","seconds":1})", R"({"cmd":"press","widget":"BtnExitYes"})",
                       R"({"cmd":"step","seconds":60})", R"({"cmd":"scenes"})"});
  EXPECT_EQ(run.status, 0) << run.stderrText;
  ASSERT_EQ(run.replies.size(), 7u) << "nothing after the game quit";
  EXPECT_EQ(run.replies[5]["ok"], true) << run.replies[5];
  EXPECT_EQ(run.replies[6]["quit"], true) << run.replies[6];
  EXPECT_LT(run.replies[6]["time"].get<double>(), 20.0) << "the step stopped when the game quit";
}

// A signal while the driver waits for its next line ends the session as it ends any run: what a
// locked store held back is written, and the exit code says which signal it was.
TEST(DriveProcess, SigtermWritesWhatALockedStoreHeldBackAndExits143) {
  platform::test::TempFolder work;
  const auto requests = work.path() / "requests";
  ASSERT_EQ(::mkfifo(requests.c_str(), 0600), 0);
  // Held open for writing from here, so the driver's stdin stays open between lines.
  const int writer = ::open(requests.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  const auto data = work.path() / "data";
  platform::test::ChildProcess child(PARADROP_BIN, {"drive", "--data-dir", data.string()},
                                     work.path(), "driver", requests);
  auto ask = [&](const std::string& line, std::size_t repliesAfter) {
    const std::string text = line + "\n";
    EXPECT_EQ(::write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    EXPECT_TRUE(platform::test::ChildProcess::waitFor([&] {
      const std::string out = child.outSoFar();
      return static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')) >= repliesAfter;
    }));
  };
  ask(R"({"cmd":"step","frames":1})", 1);  // the store is open

  // Another program holds the store's write lock while the first run's gift is paid.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((data / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  ask(R"({"cmd":"step","seconds":8})", 2);
  ask(R"({"cmd":"prefs"})", 3);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  std::istringstream replies(child.outSoFar());
  std::string line;
  for (int i = 0; i < 3; ++i)
    std::getline(replies, line);
  const auto prefs = platform::parseJson(line);
  ASSERT_TRUE(prefs && (*prefs)["prefs"].contains("coins")) << line;
  const Json coins = (*prefs)["prefs"]["coins"];
  ASSERT_NE(coins, Json(0)) << "the gift is paid in the session";

  child.signal(SIGTERM);
  const platform::test::ProcessOutcome ended = child.finish();
  ::close(writer);
  EXPECT_EQ(ended.code, 143) << ended.err;
  EXPECT_NE(ended.err.find("could not save the latest changes"), std::string::npos)
      << "the lock held the gift back: " << ended.err;
  EXPECT_NE(ended.err.find("Stopping on SIGTERM: writing what was held back"), std::string::npos)
      << ended.err;
  // On disk now, as the session last showed it.
  platform::test::ChildProcess list(PARADROP_BIN, {"prefs", "list", "--data-dir", data.string()},
                                    work.path(), "list");
  const platform::test::ProcessOutcome listed = list.finish();
  EXPECT_NE(listed.out.find("coins = " + coins.dump()), std::string::npos) << listed.out;
}

// The largest the driver grew, in KiB, from the kernel's count: VmHWM, its peak resident set.
long peakResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
    status.ignore(1 << 16, '\n');
  }
  return -1;
}

// A line without end is dropped as it streams past: the session answers it once it ends, goes
// on with the next line, and never holds more than the longest line a request may be.
TEST(DriveProcess, AnEndlessLineIsDroppedAsItStreamsPastInBoundedMemory) {
  platform::test::TempFolder work;
  const auto requests = work.path() / "requests";
  ASSERT_EQ(::mkfifo(requests.c_str(), 0600), 0);
  const int writer = ::open(requests.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  platform::test::ChildProcess child(PARADROP_BIN,
                                     {"drive", "--data-dir", (work.path() / "data").string()},
                                     work.path(), "driver", requests);
  // What the session holds once it is under way, before the long line.
  const std::string first = "{\"cmd\":\"step\",\"frames\":60}\n";
  ASSERT_EQ(::write(writer, first.data(), first.size()), static_cast<ssize_t>(first.size()));
  ASSERT_TRUE(platform::test::ChildProcess::waitFor([&] { return !child.outSoFar().empty(); }));
  const long before = peakResidentKiB(child.pid());
  const std::string chunk(1 << 20, 'x');
  constexpr int kMegabytes = 256;
  for (int i = 0; i < kMegabytes; ++i)
    ASSERT_EQ(::write(writer, chunk.data(), chunk.size()), static_cast<ssize_t>(chunk.size()));
  const std::string end = "\n{\"cmd\":\"scenes\"}\n";
  ASSERT_EQ(::write(writer, end.data(), end.size()), static_cast<ssize_t>(end.size()));
  ASSERT_TRUE(platform::test::ChildProcess::waitFor([&] {
    const std::string out = child.outSoFar();
    return std::count(out.begin(), out.end(), '\n') >= 3;
  }));
  const long peak = peakResidentKiB(child.pid());
  ::close(writer);
  const platform::test::ProcessOutcome ended = child.finish();
  EXPECT_EQ(ended.code, 0) << ended.err;
  std::istringstream replies(ended.out);
  std::string stepped, tooLong, scenes;
  std::getline(replies, stepped);
  std::getline(replies, tooLong);
  std::getline(replies, scenes);
  EXPECT_NE(tooLong.find("request line too long: " + std::to_string(kMegabytes << 20) + " bytes"),
            std::string::npos)
      << tooLong;
  EXPECT_NE(scenes.find("\"active\""), std::string::npos) << scenes;
  ASSERT_GT(before, 0);
  // The line costs the reader's fixed buffer (the longest request and a chunk), never itself.
  EXPECT_LT(peak - before, 8 * 1024) << "KiB more for a " << kMegabytes << " MiB line";
#if !defined(__SANITIZE_ADDRESS__)
  // The whole session in a release build (the sanitizer's own memory is far more than this).
  EXPECT_LT(peak, 64 * 1024) << "KiB at the most, for a " << kMegabytes << " MiB line";
#endif
}

TEST(DriveProcess, BadStartsExitTwoWithAReason) {
  platform::test::TempFolder work;
  // The temporary stream closes at the end of the statement, so the file is complete before any
  // run.
  std::ofstream(work.path() / "broken.rec") << "{\"recording\":\"something else\"}\n";
  struct Case {
    std::string args;
    std::string reason;
  };
  for (const Case& c :
       {Case{"--scene NoSuchScene", "no scene named 'NoSuchScene'"},
        Case{"--replay '" + (work.path() / "missing.rec").string() + "'", "could not read"},
        Case{"--replay '" + (work.path() / "broken.rec").string() + "'",
             "not a paradrop input recording"}}) {
    Outcome run = drive(work, "bad", {R"({"cmd":"scenes"})"}, c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_TRUE(run.replies.empty()) << c.args;
    EXPECT_NE(run.stderrText.find(c.reason), std::string::npos) << run.stderrText;
  }
}

TEST(DriveProcess, ARecordedSessionReplaysToAByteIdenticalLog) {
  platform::test::TempFolder work;
  const std::string rec = (work.path() / "session.rec").string();
  Outcome first =
      drive(work, "first",
            {R"({"cmd":"step","frames":30})", R"({"cmd":"input","move":[0.5,1],"fire":true})",
             R"({"cmd":"step","frames":90})", R"({"cmd":"input","fire":false})",
             R"({"cmd":"tap","x":960,"y":540})", R"({"cmd":"step","frames":120})"},
            "--seed 11 --record '" + rec + "'");
  ASSERT_EQ(first.status, 0) << first.stderrText;
  Outcome again =
      drive(work, "again", {R"({"cmd":"step","frames":240})"}, "--replay '" + rec + "'");
  ASSERT_EQ(again.status, 0) << again.stderrText;
  EXPECT_FALSE(first.stderrText.empty());
  // The replay says it runs the recording's seed, not the command line's.
  EXPECT_NE(again.stderrText.find("seed 11, scene SplashScreen"), std::string::npos)
      << again.stderrText;
  // Each run has its own data folder, which the log names where the game writes its files, and
  // its first line names its own options.
  auto withoutFolder = [&work](std::string text, const std::string& name) {
    text.erase(0, text.find('\n') + 1);
    const std::string folder = (work.path() / (name + ".data")).string();
    for (auto at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
      text.replace(at, folder.size(), "<data>");
    return text;
  };
  EXPECT_EQ(withoutFolder(again.stderrText, "again"), withoutFolder(first.stderrText, "first"));
}

}  // namespace
