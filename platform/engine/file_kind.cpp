/*
 * Sorts what a path or an open descriptor refers to into a FileKind, with a reason text when it is
 * refused. Both lookups start from a stat record, and a successful one goes through a shared
 * classifier that tests the mode bits, then on Linux the file system type. No state is kept
 * between calls, so an answer holds only for the moment of the look.
 */
#include "platform/engine/file_kind.hpp"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <system_error>

#if defined(__linux__)
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

namespace platform {

namespace {

std::string errorText(int error) {
  return std::generic_category().message(error);
}

std::string notRegularReason(mode_t mode) {
  if (S_ISDIR(mode))
    return "it is a folder";
  if (S_ISFIFO(mode))
    return "it is a pipe, not a regular file";
  if (S_ISSOCK(mode))
    return "it is a socket, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode))
    return "it is a device, not a regular file";
  return "it is not a regular file";
}

constexpr const char* kKernelFileReason = "it is a file the kernel makes up, not a regular file";

#if defined(__linux__)
// File systems whose "files" are the kernel's own tables: a process's memory, its settings.
// They claim to be regular files, but reading one as a save fails or gives nonsense every time.
bool isKernelFileSystem(const struct statfs& info) {
  constexpr std::array<unsigned long, 11> kKernelMagic = {
      PROC_SUPER_MAGIC, SYSFS_MAGIC,        DEBUGFS_MAGIC,       TRACEFS_MAGIC,
      SECURITYFS_MAGIC, CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC, BPF_FS_MAGIC,
      EFIVARFS_MAGIC,   PSTOREFS_MAGIC,     0x62656570 /* configfs */};
  // Magic numbers are 32 bits; f_type is signed and as wide as a long.
  const auto type = static_cast<unsigned long>(info.f_type) & 0xffffffffUL;
  for (const unsigned long magic : kKernelMagic) {
    if (type == magic)
      return true;
  }
  return false;
}
#endif

// kernelFile is called only once the mode says regular file, so a folder or pipe costs no second
// system call.
template <typename StatFs>
FileKindCheck classify(const struct stat& info, StatFs kernelFile) {
  if (!S_ISREG(info.st_mode))
    return {FileKind::NotRegularFile, notRegularReason(info.st_mode)};
  if (kernelFile())
    return {FileKind::NotRegularFile, kKernelFileReason};
  return {FileKind::RegularFile, {}};
}

// Takes errno from a failed stat of a path. Only ENOENT counts as missing: a path that runs
// through a plain file gives ENOTDIR and ends up Unknown.
FileKindCheck failedLook(int error) {
  if (error == ENOENT)
    return {FileKind::Missing, {}};
  if (error == ELOOP)
    return {FileKind::NotRegularFile, "it is a loop of links"};
  return {FileKind::Unknown, errorText(error)};
}

}  // namespace

FileKindCheck examineFile(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    return failedLook(errno);
  return classify(info, [&] {
#if defined(__linux__)
    struct statfs fs {};
    // A failed statfs counts as no kernel file, so the result stays RegularFile.
    return ::statfs(path.c_str(), &fs) == 0 && isKernelFileSystem(fs);
#else
    return false;
#endif
  });
}

FileKindCheck examineOpenFile(int fd) {
  struct stat info {};
  // The descriptor is already resolved, so no path error needs sorting here and any failure is
  // Unknown.
  if (::fstat(fd, &info) != 0)
    return {FileKind::Unknown, errorText(errno)};
  return classify(info, [&] {
#if defined(__linux__)
    struct statfs fs {};
    return ::fstatfs(fd, &fs) == 0 && isKernelFileSystem(fs);
#else
    return false;
#endif
  });
}

// Unknown is refused like a wrong kind: with EACCES from stat, the caller gets the system's error
// text.
std::optional<std::string> outputFileProblem(const std::filesystem::path& path) {
  const FileKindCheck check = examineFile(path);
  switch (check.kind) {
    case FileKind::Missing:
    case FileKind::RegularFile:
      return std::nullopt;
    case FileKind::NotRegularFile:
    case FileKind::Unknown:
      break;
  }
  return check.reason;
}

}  // namespace platform
