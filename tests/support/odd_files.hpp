#pragma once
// Things that are no regular file, put where the game expects one: a listening socket's file
// (the pipe, folder and link cases need only a call to mkfifo, create_directory or
// create_symlink).

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace platform::test {

// A Unix socket bound at `path`; the file stays after the socket closes, as a crashed server's
// would.
class BoundSocket {
 public:
  explicit BoundSocket(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    if (name.size() >= sizeof address.sun_path)
      throw std::runtime_error("socket path too long: " + name);
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error("could not bind a socket at " + name);
  }
  ~BoundSocket() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  BoundSocket(const BoundSocket&) = delete;
  BoundSocket& operator=(const BoundSocket&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace platform::test
