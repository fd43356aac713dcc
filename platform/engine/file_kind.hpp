#pragma once
// What sits at a path where the game keeps or writes a file, found without ever blocking: a pipe,
// a socket or a device opened like a file can hold the game for ever, and a loop of links or a
// file of the kernel's own tables never reads as a save. The checks only look (stat, statfs);
// nothing is opened, so nothing at the path can wait for a reader or a writer.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

enum class FileKind {
  Missing,         // nothing there (a dangling link counts: writing replaces the link)
  RegularFile,     // a plain file on a real file system
  NotRegularFile,  // a folder, pipe, socket, device, loop of links or kernel table file: no read
                   // or write will ever make it one of our files
  Unknown,         // could not be told (no permission on the folder, I/O error): maybe later
};

struct FileKindCheck {
  FileKind kind = FileKind::Missing;
  // For NotRegularFile and Unknown: what is there or what went wrong, fit for a log line
  // ("it is a pipe, not a regular file").
  std::string reason;
};

// Follows links, as opening the path would.
FileKindCheck examineFile(const std::filesystem::path& path);
// The same for a file already open (a read of it is then race-free).
FileKindCheck examineOpenFile(int fd);

// Why `path` cannot take an output file (a log, a recording, a screenshot) without blocking or
// writing through something that is no file; nullopt when it is missing or a regular file. The
// reason reads after the path: "<path>: it is a pipe, not a regular file".
std::optional<std::string> outputFileProblem(const std::filesystem::path& path);

}  // namespace platform
