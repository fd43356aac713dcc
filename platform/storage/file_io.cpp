/*
 * Reads whole files under a size limit and replaces files so that an interrupted write leaves the
 * old content under the real name. A write goes to a temporary file in the target's folder, which
 * is then synced, closed and renamed over the target, and last the folder is synced; that order is
 * what makes the replacement durable. Temporary files left by a process that died are recognised
 * by name and removed separately. FileSystemFaults makes chosen steps fail on demand, through the
 * same error paths as real failures.
 */
#include "platform/storage/file_io.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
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
  // Relies on the POSIX convention of a negative result with the cause in errno, so `call` must do
  // nothing after the system call that could change errno.
  for (;;) {
    const auto result = call();
    if (result >= 0 || errno != EINTR)
      return result;
  }
}

// Makes a rename in this folder durable, since syncing a file does not cover its directory entry.
// `error` is set only on failure, and before close, which could overwrite errno.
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

constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr std::size_t kTemporarySuffixLength = 6;  // the XXXXXX that mkostemp fills in

// For "save.json.tmp-a1B2c3" the marker is at 9 and the length is 20, so 20 - 9 - 5 leaves the 6
// characters expected. The last marker counts, and a name that starts with it is refused.
bool isTemporaryName(std::string_view name) {
  const std::size_t at = name.rfind(kTemporaryMarker);
  return at != std::string_view::npos && at > 0 &&
         name.size() - at - kTemporaryMarker.size() == kTemporarySuffixLength;
}

}  // namespace

ReadResult readFile(const std::filesystem::path& path, std::size_t maxBytes,
                    const FileSystemFaults& faults) {
  // O_NONBLOCK keeps a pipe sitting at this path from hanging the game; it is ignored for
  // regular files, the only kind read below.
  const int fd = faults.failOpenForReading ? (errno = EMFILE, -1) : retryOnInterrupt([&] {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  });
  if (fd < 0) {
    if (errno == ENOENT)
      return ReadResult{ReadStatus::Missing, {}, {}};
    return unreadable(errorText(errno));
  }
  // Closes the descriptor on every return below, and also when an allocation throws.
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  // Type and size come from the open descriptor, not the path, so they describe the very file that
  // is read even if the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0)
    return unreadable(errorText(errno));
  if (!S_ISREG(info.st_mode)) {
    ReadResult result =
        unreadable(S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
    result.notRegularFile = true;
    return result;
  }
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  // Checked before any memory is reserved, so an oversized file costs nothing; a size equal to the
  // limit is accepted.
  if (size > maxBytes) {
    return ReadResult{ReadStatus::TooLarge,
                      {},
                      "it is " + std::to_string(size) + " bytes, more than the " +
                          std::to_string(maxBytes) + " allowed"};
  }

  ReadResult result{ReadStatus::Ok, {}, {}};
  try {
    result.bytes.reserve(static_cast<std::size_t>(size));
    std::vector<char> chunk(kReadChunk);
    const std::size_t wanted = std::min(chunk.size(), faults.shortReads.value_or(chunk.size()));
    // A read may return less than asked for, so only a result of 0 ends the file.
    for (;;) {
      const auto got = retryOnInterrupt([&] { return ::read(fd, chunk.data(), wanted); });
      if (got < 0)
        return unreadable(errorText(errno));
      if (got == 0)
        break;
      result.bytes.append(chunk.data(), static_cast<std::size_t>(got));
      // A file that grows while it is read is still held to the limit.
      if (result.bytes.size() > maxBytes) {
        return ReadResult{
            ReadStatus::TooLarge,
            {},
            "it grew past the " + std::to_string(maxBytes) + " bytes allowed while it was read"};
      }
    }
    // Reported as a read that broke off, whatever the file held.
    if (faults.failReading)
      return unreadable(errorText(kSimulatedError));
  } catch (const std::bad_alloc&) {
    return unreadable("it is too large to read");
  } catch (const std::length_error&) {
    return unreadable("it is too large to read");
  }
  return result;
}

FileWriter::FileWriter(Log& log, FileSystemFaults faults) : log_(log), faults_(faults) {}

// Loops because write may accept only part of the bytes. With failAfterBytes at 4 and 10 bytes to
// write, the first pass offers 4; once they are written, the next pass fails with the simulated
// error.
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

  // The temporary file shares the target's folder because rename cannot cross file systems. A bare
  // file name has no parent, so the current folder stands in.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::string tempName = (folder / (path.filename().string() + ".tmp-XXXXXX")).string();
  // mkostemp writes the chosen characters into tempName, which from here on is the real name to
  // rename or unlink.
  const int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
  if (fd < 0)
    return fail("creating a temporary file", errno);

  // `error` arrives by value, so close and unlink cannot disturb the errno being reported.
  // `closeFirst` is false once close has been tried, as a second close could hit a reused
  // descriptor.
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
  // Replaces the target in one step: other processes opening the path get the whole old file or
  // the whole new one.
  if (::rename(tempName.c_str(), path.c_str()) != 0) {
    return failAndRemoveTemp("renaming", errno, false);
  }

  // From here the new content is already in place, so `fail`, which says the file is unchanged, no
  // longer fits. The result is still false, because the rename may not be durable.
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

// Call it while no write is under way in this folder: a temporary file in use has the same kind of
// name and would be removed as well. A folder that cannot be opened gives 0.
std::size_t removeStaleTemporaryFiles(const std::filesystem::path& folder, Log& log) {
  std::size_t removed = 0;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::filesystem::path& path = it->path();
    std::error_code statusError;
    // Only plain files (or links, which unlink removes without touching their target).
    const auto type = std::filesystem::symlink_status(path, statusError).type();
    const bool plain =
        type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink;
    if (statusError || !plain || !isTemporaryName(path.filename().string()))
      continue;
    // A file that cannot be removed is passed over without a log line and left out of the count.
    if (::unlink(path.c_str()) == 0)
      ++removed;
  }
  if (removed > 0) {
    log.info("Removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
             " left in " + folder.string() + " by writes that were cut off");
  }
  return removed;
}

}  // namespace platform
