#include "platform/storage/file_io.hpp"

#include <algorithm>
#include <cerrno>
#include <new>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/engine/log.hpp"

namespace platform {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
// Any errno will do for a simulated fault; this one reads right in a log line.
constexpr int kSimulatedError = EIO;

std::string errorText(int error) {
  return std::generic_category().message(error);
}

// Retries the calls a signal can interrupt, so a stray signal never fails a save.
template <typename Call>
auto retryOnInterrupt(Call call) {
  for (;;) {
    const auto result = call();
    if (result >= 0 || errno != EINTR)
      return result;
  }
}

bool syncFolder(const std::filesystem::path& folder, int& error) {
  const int fd =
      retryOnInterrupt([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) {
    error = errno;
    return false;
  }
  const bool synced = ::fsync(fd) == 0;
  if (!synced)
    error = errno;
  ::close(fd);
  return synced;
}

ReadResult unreadable(std::string reason) {
  return ReadResult{ReadStatus::Unreadable, {}, std::move(reason)};
}

}  // namespace

ReadResult readFile(const std::filesystem::path& path) {
  // O_NONBLOCK keeps a pipe sitting at this path from hanging the game; it is ignored for
  // regular files, the only kind read below.
  const int fd =
      retryOnInterrupt([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
  if (fd < 0) {
    if (errno == ENOENT)
      return ReadResult{ReadStatus::Missing, {}, {}};
    return unreadable(errorText(errno));
  }
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) != 0)
    return unreadable(errorText(errno));
  if (S_ISDIR(info.st_mode))
    return unreadable("it is a folder");
  if (!S_ISREG(info.st_mode))
    return unreadable("it is not a regular file");

  ReadResult result{ReadStatus::Ok, {}, {}};
  try {
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::vector<char> chunk(kReadChunk);
    for (;;) {
      const auto got = retryOnInterrupt([&] { return ::read(fd, chunk.data(), chunk.size()); });
      if (got < 0)
        return unreadable(errorText(errno));
      if (got == 0)
        break;
      result.bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
  } catch (const std::bad_alloc&) {
    return unreadable("it is too large to read");
  } catch (const std::length_error&) {
    return unreadable("it is too large to read");
  }
  return result;
}

FileWriter::FileWriter(Log& log, FileSystemFaults faults) : log_(log), faults_(faults) {}

bool FileWriter::writeAll(int fd, std::string_view bytes, int& error) const {
  std::size_t written = 0;
  while (written < bytes.size()) {
    std::size_t wanted = bytes.size() - written;
    if (faults_.failAfterBytes) {
      if (written >= *faults_.failAfterBytes) {
        error = kSimulatedError;
        return false;
      }
      wanted = std::min(wanted, *faults_.failAfterBytes - written);
    }
    const auto put = retryOnInterrupt([&] { return ::write(fd, bytes.data() + written, wanted); });
    if (put <= 0) {
      // A regular file takes at least one byte or fails; zero would only loop forever.
      error = put < 0 ? errno : ENOSPC;
      return false;
    }
    written += static_cast<std::size_t>(put);
  }
  return true;
}

bool FileWriter::writeAtomic(const std::filesystem::path& path, std::string_view bytes) const {
  const auto fail = [&](std::string_view step, int error) {
    log_.error("Could not write " + path.string() + " (" + std::string(step) + ": " +
               errorText(error) + "); the file on disk is unchanged");
    return false;
  };

  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::string tempName = (folder / (path.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
  if (fd < 0)
    return fail("creating a temporary file", errno);

  const auto failAndRemoveTemp = [&](std::string_view step, int error, bool closeFirst) {
    if (closeFirst)
      ::close(fd);
    ::unlink(tempName.c_str());
    return fail(step, error);
  };

  int error = 0;
  if (!writeAll(fd, bytes, error))
    return failAndRemoveTemp("writing", error, true);
  if (faults_.failFileSync)
    return failAndRemoveTemp("syncing", kSimulatedError, true);
  if (::fsync(fd) != 0)
    return failAndRemoveTemp("syncing", errno, true);
  // close can report a write the disk refused late (network file systems do this).
  if (::close(fd) != 0)
    return failAndRemoveTemp("closing", errno, false);
  if (faults_.failRename)
    return failAndRemoveTemp("renaming", kSimulatedError, false);
  if (::rename(tempName.c_str(), path.c_str()) != 0) {
    return failAndRemoveTemp("renaming", errno, false);
  }

  if (faults_.failFolderSync) {
    error = kSimulatedError;
  } else if (syncFolder(folder, error)) {
    return true;
  }
  log_.error("Wrote " + path.string() + " but could not sync its folder (" + errorText(error) +
             "); the new file may not survive a power cut");
  return false;
}

bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, Log& log) {
  return FileWriter(log).writeAtomic(path, bytes);
}

}  // namespace platform
