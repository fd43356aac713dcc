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
  Unreadable,  // something is there but could not be read: a folder, no permission, I/O error
};

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;
  std::string reason;  // for Unreadable: what went wrong, fit for a log line
};

// Never blocks on a pipe or a device: only regular files are read.
ReadResult readFile(const std::filesystem::path& path);

// Failures a FileWriter pretends to meet, so tests can cut a write short at every step.
struct FileSystemFaults {
  std::optional<std::size_t> failAfterBytes = std::nullopt;  // writing stops after this many bytes
  bool failFileSync = false;
  bool failRename = false;
  bool failFolderSync = false;  // comes after the rename, so the new file is already in place
};

// Writes whole files atomically: a temporary file in the same folder is written, synced and
// renamed over the old one, then the folder is synced so the rename itself is durable.
class FileWriter {
 public:
  explicit FileWriter(Log& log, FileSystemFaults faults = {});

  // False, with an error line, when the new bytes could not be made durable. Before the rename
  // that leaves the old file as it was and no temporary file behind:
  //   "Could not write <path> (<step>: <reason>); the file on disk is unchanged"
  // If only the folder sync fails, the new file is in place but might not survive a power cut:
  //   "Wrote <path> but could not sync its folder (<reason>); the new file may not survive a
  //   power cut"
  // The written file is readable by its owner only, as befits a player's data.
  bool writeAtomic(const std::filesystem::path& path, std::string_view bytes) const;

 private:
  bool writeAll(int fd, std::string_view bytes, int& error) const;

  Log& log_;
  FileSystemFaults faults_;
};

// FileWriter without faults, for the usual case.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, Log& log);

}  // namespace platform
