#pragma once
// Whole-file reads, and whole-file writes that are atomic: after a crash or a power cut the file
// holds either its old bytes or the new ones, never a mix and never a cut-off copy.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/fwd.hpp"

namespace platform {

enum class ReadStatus {
  Ok,          // `bytes` holds the whole file
  Missing,     // no file at that path (a first run, usually)
  Unreadable,  // something is there but could not be read: a folder, no permission, I/O error,
               // too few file descriptors or too little memory
  TooLarge,    // a regular file larger than the caller's limit; nothing of it was read
};

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;
  std::string reason;  // for Unreadable and TooLarge: what went wrong, fit for a log line
  // For Unreadable: what is there is no regular file at all (a folder, a pipe), which no retry
  // will read, as opposed to a file that could not be read this time.
  bool notRegularFile = false;
};

// Failures the file layer pretends to meet, so tests and the fuzzer can break a read or cut a
// write short at every step.
struct FileSystemFaults {
  bool failOpenForReading = false;  // as with too few file descriptors left
  bool failReading = false;         // an I/O error in the middle of the file
  // Each read call gives at most this many bytes, as a slow or network file system may.
  std::optional<std::size_t> shortReads = std::nullopt;
  std::optional<std::size_t> failAfterBytes = std::nullopt;  // writing stops after this many bytes
  bool failFileSync = false;
  bool failRename = false;
  bool failFolderSync = false;  // comes after the rename, so the new file is already in place
};

// No limit on the size of a file to read.
inline constexpr std::size_t kNoSizeLimit = static_cast<std::size_t>(-1);

// Never blocks on a pipe or a device: only regular files are read. A file larger than
// `maxBytes` is TooLarge and is not read at all, so a huge file costs no memory.
ReadResult readFile(const std::filesystem::path& path, std::size_t maxBytes = kNoSizeLimit,
                    const FileSystemFaults& faults = {});

// Removes the temporary files that writes cut off by a crash or a power cut leave in `folder`
// ("<name>.tmp-XXXXXX", as FileWriter names them); gives how many were removed, with an info
// line when there were any. Nothing else is touched, and a folder that cannot be listed is
// left alone.
std::size_t removeStaleTemporaryFiles(const std::filesystem::path& folder, Log& log);

// A file written piece by piece that takes its target's place only once it is whole: the pieces
// go to a temporary file beside the target ("<name>.tmp-XXXXXX", readable by its owner only),
// and commit() syncs it, renames it over the target and syncs the folder, so after a crash or a
// power cut the target holds its old bytes or all the new ones. Until then the target is
// untouched, and a writer dropped without commit() removes its temporary file. Nothing is kept
// in memory: a long recording costs no more than a short one.
class AtomicFileWriter {
 public:
  enum class Outcome {
    Failed,             // the target is as it was, and no temporary file is left
    Written,            // the new file is in place and durable
    WrittenNotDurable,  // in place, but the folder could not be synced: a power cut may undo it
  };

  explicit AtomicFileWriter(const std::filesystem::path& target, FileSystemFaults faults = {});
  ~AtomicFileWriter();
  AtomicFileWriter(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter& operator=(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // False once a step has failed; every later call then does nothing.
  bool ok() const { return problem_.empty(); }
  bool write(std::string_view bytes);
  // Ends the file; after it the writer holds nothing.
  Outcome commit();
  // What went wrong, empty while all is well: "<step>: <reason>" ("writing: No space left on
  // device") once a step failed, and after WrittenNotDurable why the folder sync failed.
  const std::string& problem() const { return problem_; }
  const std::filesystem::path& target() const { return target_; }

 private:
  void fail(std::string_view step, int error);
  void discard();

  std::filesystem::path target_;
  std::string tempName_;
  int fd_ = -1;
  std::size_t written_ = 0;
  FileSystemFaults faults_;
  std::string problem_;
};

// Writes whole files atomically through an AtomicFileWriter, with the outcome as a log line.
class FileWriter {
 public:
  explicit FileWriter(Log& log, FileSystemFaults faults = {});

  // True when the new bytes are in place. When they could not be, it is false with an error line
  // and the old file is as it was, with no temporary file behind:
  //   "Could not write <path> (<step>: <reason>); the file on disk is unchanged"
  // When only the folder sync fails, the new file is in place (true) but might not survive a
  // power cut, and the error line says just that; the next write syncs the folder again:
  //   "Wrote <path> but could not sync its folder (<reason>); the new file may not survive a
  //   power cut"
  // The written file is readable by its owner only, as befits a player's data.
  bool writeAtomic(const std::filesystem::path& path, std::string_view bytes) const;

 private:
  Log& log_;
  FileSystemFaults faults_;
};

// FileWriter without faults, for the usual case.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, Log& log);

}  // namespace platform
