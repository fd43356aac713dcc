#include "platform/storage/file_io.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/engine/file_kind.hpp"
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
  const auto notRegular = [](std::string reason) {
    ReadResult result = unreadable(std::move(reason));
    result.notRegularFile = true;
    return result;
  };
  // O_NONBLOCK keeps a pipe sitting at this path from hanging the game, and O_NOCTTY a terminal
  // from becoming ours; both are ignored for regular files, the only kind read below.
  const int fd = faults.failOpenForReading ? (errno = EMFILE, -1) : retryOnInterrupt([&] {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  });
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT)
      return ReadResult{ReadStatus::Missing, {}, {}};
    // A loop of links, a socket (which open refuses) or another process's memory (no
    // permission) is no file and never will be; telling it from a passing failure takes a look
    // at what is there.
    if (FileKindCheck kind = examineFile(path); kind.kind == FileKind::NotRegularFile)
      return notRegular(std::move(kind.reason));
    return unreadable(errorText(error));
  }
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};

  FileKindCheck kind = examineOpenFile(fd);
  if (kind.kind == FileKind::NotRegularFile)
    return notRegular(std::move(kind.reason));
  if (kind.kind != FileKind::RegularFile)
    return unreadable(std::move(kind.reason));
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    return unreadable(errorText(errno));
  const auto size = static_cast<std::uintmax_t>(info.st_size);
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

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& target, FileSystemFaults faults)
    : target_(target), faults_(faults) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  tempName_ = (folder / (target.filename().string() + ".tmp-XXXXXX")).string();
  // mkostemp makes the file 0600 whatever the umask.
  fd_ = ::mkostemp(tempName_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    tempName_.clear();
    fail("creating a temporary file", errno);
  }
}

AtomicFileWriter::~AtomicFileWriter() {
  discard();
}

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : target_(std::move(other.target_)),
      tempName_(std::exchange(other.tempName_, {})),
      fd_(std::exchange(other.fd_, -1)),
      written_(other.written_),
      faults_(other.faults_),
      problem_(std::move(other.problem_)) {}

AtomicFileWriter& AtomicFileWriter::operator=(AtomicFileWriter&& other) noexcept {
  if (this != &other) {
    discard();
    target_ = std::move(other.target_);
    tempName_ = std::exchange(other.tempName_, {});
    fd_ = std::exchange(other.fd_, -1);
    written_ = other.written_;
    faults_ = other.faults_;
    problem_ = std::move(other.problem_);
  }
  return *this;
}

void AtomicFileWriter::discard() {
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
  if (!tempName_.empty())
    ::unlink(tempName_.c_str());
  tempName_.clear();
}

void AtomicFileWriter::fail(std::string_view step, int error) {
  if (problem_.empty())
    problem_ = std::string(step) + ": " + errorText(error);
  discard();
}

bool AtomicFileWriter::write(std::string_view bytes) {
  if (!ok())
    return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t wanted = bytes.size() - done;
    if (faults_.failAfterBytes) {
      if (written_ >= *faults_.failAfterBytes) {
        fail("writing", kSimulatedError);
        return false;
      }
      wanted = std::min(wanted, *faults_.failAfterBytes - written_);
    }
    const auto put = retryOnInterrupt([&] { return ::write(fd_, bytes.data() + done, wanted); });
    if (put <= 0) {
      // A regular file takes at least one byte or fails; zero would only loop forever.
      fail("writing", put < 0 ? errno : ENOSPC);
      return false;
    }
    done += static_cast<std::size_t>(put);
    written_ += static_cast<std::size_t>(put);
  }
  return true;
}

AtomicFileWriter::Outcome AtomicFileWriter::commit() {
  if (!ok())
    return Outcome::Failed;
  if (faults_.failFileSync) {
    fail("syncing", kSimulatedError);
    return Outcome::Failed;
  }
  if (::fsync(fd_) != 0) {
    fail("syncing", errno);
    return Outcome::Failed;
  }
  // close can report a write the disk refused late (network file systems do this).
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) {
    fail("closing", errno);
    return Outcome::Failed;
  }
  if (faults_.failRename) {
    fail("renaming", kSimulatedError);
    return Outcome::Failed;
  }
  if (::rename(tempName_.c_str(), target_.c_str()) != 0) {
    fail("renaming", errno);
    return Outcome::Failed;
  }
  tempName_.clear();  // it is the target now

  int error = 0;
  if (faults_.failFolderSync) {
    error = kSimulatedError;
  } else if (syncFolder(target_.has_parent_path() ? target_.parent_path() : ".", error)) {
    return Outcome::Written;
  }
  problem_ = errorText(error);
  return Outcome::WrittenNotDurable;
}

FileWriter::FileWriter(Log& log, FileSystemFaults faults) : log_(log), faults_(faults) {}

bool FileWriter::writeAtomic(const std::filesystem::path& path, std::string_view bytes) const {
  AtomicFileWriter writer(path, faults_);
  writer.write(bytes);
  switch (writer.commit()) {
    case AtomicFileWriter::Outcome::Written:
      return true;
    case AtomicFileWriter::Outcome::WrittenNotDurable:
      log_.error("Wrote " + path.string() + " but could not sync its folder (" + writer.problem() +
                 "); the new file may not survive a power cut");
      return true;
    case AtomicFileWriter::Outcome::Failed:
      break;
  }
  log_.error("Could not write " + path.string() + " (" + writer.problem() +
             "); the file on disk is unchanged");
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
