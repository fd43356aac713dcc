// `paradrop drive` as another program meets it: a child process fed a request file, its stdout
// read back line by line. Only replies may reach stdout; the log goes to stderr.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/storage/json.hpp"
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
  // The replay gets no seed or input of its own, only the recording and the same number of frames:
  // 30 + 90 + 120 = 240.
  Outcome again =
      drive(work, "again", {R"({"cmd":"step","frames":240})"}, "--replay '" + rec + "'");
  ASSERT_EQ(again.status, 0) << again.stderrText;
  // Two empty logs would match and prove nothing.
  EXPECT_FALSE(first.stderrText.empty());
  // Each run has its own data folder, which the log names where the game writes its files.
  auto withoutFolder = [&work](std::string text, const std::string& name) {
    const std::string folder = (work.path() / (name + ".data")).string();
    for (auto at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
      text.replace(at, folder.size(), "<data>");
    return text;
  };
  EXPECT_EQ(withoutFolder(again.stderrText, "again"), withoutFolder(first.stderrText, "first"));
}

}  // namespace
