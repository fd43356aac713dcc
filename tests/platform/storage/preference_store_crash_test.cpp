#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/engine/log.hpp"
#include "platform/storage/preference_store.hpp"
#include "tests/platform/storage/print_preferences.hpp"
#include "tests/support/temp_folder.hpp"

extern char** environ;

namespace platform {
namespace {

// Beside the test binary: CTest says where, a direct run finds it next to itself.
std::filesystem::path helperPath() {
  const char* folder = std::getenv("PARADROP_TEST_BIN_DIR");
  const std::filesystem::path dir =
      folder != nullptr ? std::filesystem::path(folder)
                        : std::filesystem::read_symlink("/proc/self/exe").parent_path();
  return dir / "storage_writer_helper";
}

// Runs the writer on `file`, kills it with SIGKILL once it has reported `killAfter` flushed
// rounds, and gives the last round it reported; nullopt (with a test failure) if it never got
// that far.
std::optional<int> runWriterAndKill(const std::filesystem::path& file, int killAfter) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe failed";
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  const std::string program = helperPath().string();
  const std::string fileArg = file.string();
  std::string rounds = "100000";
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(fileArg.c_str()),
                  rounds.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    ADD_FAILURE() << "could not start " << program;
    return std::nullopt;
  }

  std::optional<int> lastReported;
  std::string pending;
  char buffer[256];
  // The guard only stops a broken helper from hanging the suite; it measures nothing.
  constexpr int kGuardMs = 30000;
  while (!lastReported || *lastReported < killAfter) {
    pollfd ready{out[0], POLLIN, 0};
    if (::poll(&ready, 1, kGuardMs) <= 0)
      break;
    const auto got = ::read(out[0], buffer, sizeof buffer);
    if (got <= 0)
      break;
    pending.append(buffer, static_cast<std::size_t>(got));
    for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (line.rfind("flushed ", 0) == 0)
        lastReported = std::stoi(line.substr(8));
    }
  }
  ::kill(pid, SIGKILL);
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the writer ended by itself before the kill, status " << status;
  if (!lastReported || *lastReported < killAfter) {
    ADD_FAILURE() << "the writer reported only " << (lastReported ? *lastReported : -1)
                  << " rounds";
    return std::nullopt;
  }
  return lastReported;
}

TEST(PreferenceStoreCrash, KilledWriterLosesNoFlushedRoundAndHalfOfNone) {
  // Several kills land at different points of a round: between writes, inside a commit.
  for (const int killAfter : {2, 4, 7, 11, 16, 22, 29, 37}) {
    SCOPED_TRACE(killAfter);
    test::TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    const auto reported = runWriterAndKill(file, killAfter);
    ASSERT_TRUE(reported.has_value());

    Log log;
    log.setEchoToStderr(false);
    log.setCapture(true);
    PreferenceStore store(file, log);
    EXPECT_EQ(log.lines().size(), 0u);
    const int last = store.getInt("last", -1);
    // The helper may have flushed one more round than it managed to report.
    EXPECT_GE(last, *reported);
    std::vector<PreferenceEntry> want;
    for (int i = 0; i <= last; ++i) {
      want.push_back({"a" + std::to_string(i), i});
      want.push_back({"b" + std::to_string(i), i});
    }
    want.push_back({"last", last});
    std::sort(want.begin(), want.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
    EXPECT_EQ(store.entries(), want);
  }
}

}  // namespace
}  // namespace platform
