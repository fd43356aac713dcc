#include "app/desktop/address_opener.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace app {

namespace {

// Frees a spawn's file actions however the spawn went.
class FileActions {
 public:
  FileActions() { ok_ = ::posix_spawn_file_actions_init(&actions_) == 0; }
  ~FileActions() {
    if (ok_)
      ::posix_spawn_file_actions_destroy(&actions_);
  }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  // Standard input and output from and to /dev/null; standard error stays, for its messages.
  bool silence() {
    return ok_ && ::posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0) == 0 &&
           ::posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0) == 0;
  }
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
  bool ok_ = false;
};

}  // namespace

DesktopAddressOpener::DesktopAddressOpener(std::string program) : program_(std::move(program)) {}

DesktopAddressOpener::~DesktopAddressOpener() {
  // A browser started by the opener may run on long after the game; it is not waited for.
  reapFinished();
}

bool DesktopAddressOpener::isWebAddress(const std::string& address) {
  const std::string_view text(address);
  const bool web = text.starts_with("https://") || text.starts_with("http://");
  const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
  return web && plain && text.find("://") + 3 < text.size();
}

void DesktopAddressOpener::reapFinished() {
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) != 0;  // finished, or not ours to wait for any more
  });
}

platform::OpenOutcome DesktopAddressOpener::open(const std::string& address) {
  reapFinished();
  if (!isWebAddress(address))
    return platform::OpenOutcome::Refused;
  FileActions actions;
  if (!actions.silence())
    return platform::OpenOutcome::Failed;
  // The argument list is fixed: the program's name and the address, nothing a shell would read.
  std::string name = program_;
  std::string argument = address;
  std::array<char*, 3> argv = {name.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error =
      ::posix_spawnp(&pid, program_.c_str(), actions.get(), nullptr, argv.data(), environ);
  if (error != 0)
    return platform::OpenOutcome::Failed;
  running_.push_back(pid);
  return platform::OpenOutcome::Opened;
}

}  // namespace app
