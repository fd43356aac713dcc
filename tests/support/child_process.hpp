#pragma once
// The built executable run as a user runs it, for process tests: its arguments, its output in
// files of a scratch folder, signals, and a wait with a guard so a broken build cannot hang the
// suite (the guard is a hang check, never a timing assertion).

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.hpp"

extern char** environ;

namespace platform::test {

struct ProcessOutcome {
  int code = -1;  // the exit code, or -1 when it did not exit by itself (a signal, the guard)
  std::string out;
  std::string err;
};

class ChildProcess {
 public:
  // Starts `program` with `args`; stdin is `input` (/dev/null by default: a file, or a FIFO the
  // test writes to), stdout and stderr go to files in `scratch` named after `name`.
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               const std::filesystem::path& scratch, const std::string& name = "child",
               const std::filesystem::path& input = "/dev/null")
      : out_(scratch / (name + ".out")), err_(scratch / (name + ".err")) {
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~ChildProcess() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // What it has written to stdout so far.
  std::string outSoFar() const { return readBytes(out_); }
  void signal(int number) const {
    if (pid_ > 0)
      ::kill(pid_, number);
  }
  // Polls `ready` until it holds or `guard` passes; false when it never held.
  static bool waitFor(const std::function<bool()>& ready,
                      std::chrono::seconds guard = std::chrono::seconds(60)) {
    const auto until = std::chrono::steady_clock::now() + guard;
    while (!ready()) {
      if (std::chrono::steady_clock::now() > until)
        return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  // Waits for the exit; past `guard` the process is killed and the outcome's code is -1.
  ProcessOutcome finish(std::chrono::seconds guard = std::chrono::seconds(300)) {
    ProcessOutcome outcome;
    if (pid_ <= 0 || reaped_)
      return outcome;
    int status = 0;
    const bool exited = waitFor([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, guard);
    if (!exited) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
    reaped_ = true;
    outcome.code = exited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = readBytes(out_);
    outcome.err = readBytes(err_);
    return outcome;
  }

 private:
  std::filesystem::path out_;
  std::filesystem::path err_;
  pid_t pid_ = -1;
  bool reaped_ = false;
};

}  // namespace platform::test
