/*
 * Guards a data folder with an exclusive flock on one file inside it. take() makes the folder,
 * opens the lock file, checks that it is a regular file, locks it and then writes its process id
 * there. A step that fails ends the attempt with an outcome and a message, and closes any
 * descriptor already open. On success the descriptor moves into a FolderLock, whose lifetime is
 * then the lock's.
 */
#include "platform/storage/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include "platform/engine/file_kind.hpp"

namespace platform {

namespace {

std::string errorText(int error) {
  return std::generic_category().message(error);
}

// The process id the holder wrote into the file, if it did.
std::optional<long> holderOf(int fd) {
  char text[32] = {};
  // Reads at most 31 bytes, so the zeroed buffer stays terminated for strtol: "1234\n" gives 1234,
  // an empty file gives nothing.
  const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  if (got <= 0)
    return std::nullopt;
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  if (end == text || pid <= 0)
    return std::nullopt;
  return pid;
}

FolderLockAttempt unavailable(const std::filesystem::path& folder, const std::string& reason) {
  return {FolderLockOutcome::Unavailable, std::nullopt,
          "The data folder " + folder.string() + " cannot hold a lock file (" + reason +
              "); running without one, so another run on this folder would not be noticed"};
}

}  // namespace

FolderLockAttempt FolderLock::take(const std::filesystem::path& folder) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  std::error_code looked;
  // The folder's state decides, not the error from making it; that error only serves as a reason
  // below.
  if (!std::filesystem::is_directory(folder, looked)) {
    const bool there = std::filesystem::exists(folder, looked);
    const std::string reason = there  ? "it is a file, not a folder"
                               : made ? made.message()
                                      : "it could not be made";
    return {FolderLockOutcome::FolderUnusable, std::nullopt,
            "The data folder " + folder.string() + " cannot be used (" + reason + ")"};
  }

  const std::filesystem::path file = folder / kFolderLockFileName;
  // O_NONBLOCK: whatever sits at the name, opening it never waits. A folder that can be read
  // but not written may still hold the file from an earlier run, and a lock needs no writing.
  constexpr int kFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
  // Stays false when the read-only open below succeeds, so the process id is then not written.
  const bool writable = fd >= 0;
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd = ::open(file.c_str(), O_RDONLY | kFlags);
  if (fd < 0) {
    // Kept before examineFile, whose own system calls may change errno.
    const int error = errno;
    const FileKindCheck kind = examineFile(file);
    return unavailable(
        folder, std::string(kFolderLockFileName) + ": " +
                    (kind.kind == FileKind::NotRegularFile ? kind.reason : errorText(error)));
  }
  if (const FileKindCheck kind = examineOpenFile(fd); kind.kind != FileKind::RegularFile) {
    ::close(fd);
    return unavailable(folder, std::string(kFolderLockFileName) + ": " + kind.reason);
  }

  int locked = 0;
  do {
    // The lock belongs to this open of the file, so a second take() in the same process is refused
    // too.
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      const std::optional<long> holder = holderOf(fd);
      ::close(fd);
      return {FolderLockOutcome::HeldElsewhere, std::nullopt,
              "Another Paradrop run" +
                  (holder ? " (process " + std::to_string(*holder) + ")" : std::string()) +
                  " is using the data folder " + folder.string() +
                  "; close it, or give this run another folder with --data-dir"};
    }
    ::close(fd);
    return unavailable(folder,
                       "locking " + std::string(kFolderLockFileName) + ": " + errorText(error));
  }
  // Who holds it, for the message another run gives; the lock itself needs none of this.
  if (writable && ::ftruncate(fd, 0) == 0) {
    // The file is emptied only once the lock is held, so a refused run never wipes the holder's
    // id. If this write fails, the other run's message just lacks the number.
    const std::string pid = std::to_string(::getpid()) + "\n";
    [[maybe_unused]] const ssize_t put = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  FolderLockAttempt attempt{FolderLockOutcome::Taken, std::nullopt, {}};
  // The temporary is moved from and left with -1, so its destructor does not close the descriptor.
  attempt.lock.emplace(FolderLock(fd, file));
  return attempt;
}

FolderLock::FolderLock(int fd, std::filesystem::path file) : fd_(fd), file_(std::move(file)) {}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), file_(std::move(other.file_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  // Without this check, self-assignment would release the held lock.
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
    file_ = std::move(other.file_);
  }
  return *this;
}

FolderLock::~FolderLock() {
  release();
}

void FolderLock::release() {
  // Closing the only descriptor of the open file lets go of the lock.
  if (fd_ >= 0)
    ::close(fd_);
  // Makes a second release() harmless, as when the destructor follows a move assignment.
  fd_ = -1;
}

}  // namespace platform
