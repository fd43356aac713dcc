// `paradrop --headless --autopilot` as a user meets it: bad options refused with a reason and
// exit 2, and a recorded autopilot mission that replays, without the bot, to the same log.

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.hpp"

namespace {

// A status of -1 means the program did not exit normally, so it can't pass for one of the exit
// codes the tests expect.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Binary mode keeps the bytes as written, which the log comparison needs. A file that can't be
// opened gives an empty string.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program through the shell and waits for it to end. The name picks the two output files,
// so a later run with the same name overwrites them. The arguments reach the shell as they are, so
// callers quote their own paths.
Outcome paradrop(const platform::test::TempFolder& work, const std::string& name,
                 const std::string& args) {
  const auto out = work.path() / (name + ".out");
  const auto err = work.path() / (name + ".err");
  const std::string command = std::string("'") + PARADROP_BIN + "' " + args + " > '" +
                              out.string() + "' 2> '" + err.string() + "'";
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not the exit code, so it has to be decoded first.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

TEST(AutopilotProcess, BadOptionsAreRefusedWithTheirRange) {
  platform::test::TempFolder work;
  struct Case {
    std::string args;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"--autopilot --mode 0", "--mode: '0' is not a whole number from 1 to 5"},
      {"--autopilot --mode 6", "--mode: '6' is not a whole number from 1 to 5"},
      {"--autopilot --level 14", "--level: '14' is not a whole number from 1 to 13"},
      {"--autopilot --level two", "--level: 'two' is not a whole number from 1 to 13"},
      {"--autopilot --missions 0", "--missions: '0' is not a whole number from 1 to 100000"},
      {"--autopilot --missions -3", "--missions: '-3' is not a whole number from 1 to 100000"},
      {"--headless --mode 2", "--mode requires --autopilot"},
      {"--headless --missions 5", "--missions requires --autopilot"},
      {"--autopilot --pilot robot", "--pilot: 'robot' is not one of perfect, human"},
      {"--headless --pilot human", "--pilot requires --autopilot"},
      {"--autopilot --replay '" + (work.path() / "any.rec").string() + "'",
       "--replay excludes --autopilot"},
  };
  for (const Case& c : cases) {
    const Outcome run =
        paradrop(work, "bad", c.args + " --data-dir '" + (work.path() / "data").string() + "'");
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.args << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << c.args << ": " << run.out;
  }
}

// No mission ends within 600 frames, hence 0 of 0. The summary is still printed, and exit 1 keeps
// a failed campaign apart from the 2 of refused options.
TEST(AutopilotProcess, AFrameLimitCutsTheCampaignShortAndFailsTheRun) {
  platform::test::TempFolder work;
  const Outcome run = paradrop(
      work, "cut",
      "--headless --autopilot --frames 600 --data-dir '" + (work.path() / "data").string() + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "campaign: won 0 of 0 missions\n");
  EXPECT_NE(run.err.find("autopilot: the run ended before the campaign did"), std::string::npos)
      << run.err;
}

TEST(AutopilotProcess, ARunStartedInTheMissionReportsTheModeTheGameStored) {
  // The first run chooses mode 3 in the menus and the game stores it; the second starts in the
  // mission, where the bot learns the mode as the game does, from the store.
  platform::test::TempFolder work;
  const std::string data = " --data-dir '" + (work.path() / "data").string() + "'";
  const Outcome chosen =
      paradrop(work, "chosen", "--headless --autopilot --mode 3 --missions 1 --quiet" + data);
  ASSERT_EQ(chosen.status, 0) << chosen.err;
  const Outcome again =
      paradrop(work, "again",
               "--headless --autopilot --scene GamePlay --mode 1 --missions 1 --quiet" + data);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out.rfind("mission mode=3 level=1 result=won ", 0), 0u) << again.out;
}

TEST(AutopilotProcess, ARecordedMissionReplaysToAByteIdenticalLog) {
  // The human pilot too: its chances are its own, never the engine's.
  for (const std::string pilot : {"perfect", "human"}) {
    SCOPED_TRACE(pilot);
    platform::test::TempFolder work;
    const std::string rec = (work.path() / "mission.rec").string();
    auto folder = [&work](const std::string& name) {
      return (work.path() / (name + ".data")).string();
    };
    const Outcome played = paradrop(work, "played",
                                    "--headless --autopilot --pilot " + pilot +
                                        " --mode 3 --missions 1 --seed 5 --record '" + rec +
                                        "' --data-dir '" + folder("played") + "'");
    if (pilot == "perfect") {
      ASSERT_EQ(played.status, 0) << played.err;
      EXPECT_EQ(played.out.rfind("mission mode=3 level=1 result=won ", 0), 0u) << played.out;
    } else {
      EXPECT_EQ(played.out.rfind("mission mode=3 level=1 result=", 0), 0u) << played.out;
    }
    std::smatch frames;
    ASSERT_TRUE(std::regex_search(played.err, frames, std::regex("ran ([0-9]+) frames")))
        << played.err;

    // No bot this time: only the recorded taps and controls, before the same frames.
    const Outcome replayed =
        paradrop(work, "replayed",
                 "--headless --replay '" + rec + "' --frames " + frames[1].str() + " --data-dir '" +
                     folder("replayed") + "'");
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("ran " + frames[1].str() + " frames"), std::string::npos);

    // The log on stderr, less what differs by design: the first line names each run's options,
    // each run has its own data folder, and the autopilot's summary line (with its wall time)
    // shares stderr with the log.
    auto comparable = [&folder](std::string text, const std::string& name) {
      text.erase(0, text.find('\n') + 1);
      const std::string own = folder(name);
      for (auto at = text.find(own); at != std::string::npos; at = text.find(own, at))
        text.replace(at, own.size(), "<data>");
      return std::regex_replace(text, std::regex("paradrop: ran [^\n]*\n"), "");
    };
    const std::string log = comparable(played.err, "played");
    EXPECT_NE(log.find("Scene loaded: GamePlay"), std::string::npos) << log;
    EXPECT_EQ(comparable(replayed.err, "replayed"), log);
  }
}

}  // namespace
