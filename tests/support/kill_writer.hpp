#pragma once
// Runs a writer program that reports each durable round on stdout ("<word> <n>"), kills it with
// SIGKILL once it has reported a given round, and gives the last round it reported: for tests
// that cut a writer at many points and check that no file is torn and nothing confirmed is lost.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace platform::test {

// A program built beside the test binary: CTest says where, a direct run finds it next to
// itself.
inline std::filesystem::path besideTheTest(const std::string& name) {
  const char* folder = std::getenv("PARADROP_TEST_BIN_DIR");
  const std::filesystem::path dir =
      folder != nullptr ? std::filesystem::path(folder)
                        : std::filesystem::read_symlink("/proc/self/exe").parent_path();
  return dir / name;
}

// nullopt (with a test failure) if the writer never got as far as `killAfter`.
inline std::optional<int> runWriterAndKill(const std::filesystem::path& program,
                                           std::vector<std::string> args, const std::string& word,
                                           int killAfter) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe failed";
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  args.insert(args.begin(), program.string());
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    ADD_FAILURE() << "could not start " << program;
    return std::nullopt;
  }

  const std::string prefix = word + " ";
  std::optional<int> lastReported;
  std::string pending;
  char buffer[256];
  // The guard only stops a broken writer from hanging the suite; it measures nothing.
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
      if (line.rfind(prefix, 0) == 0)
        lastReported = std::stoi(line.substr(prefix.size()));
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

}  // namespace platform::test
