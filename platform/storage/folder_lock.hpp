#pragma once
// One run of the game per data folder: an advisory lock (flock) on "paradrop.lock" in the
// folder, held for as long as the FolderLock lives. Two runs that both write one folder would
// each save the progress they loaded, and the second to save would undo the first's; a run that
// cannot take the lock is told so before it reads anything. The kernel drops the lock when the
// process ends in any way (a crash, SIGKILL), so a lock is never left stale. Tools that only
// read the folder take none.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::string_view kFolderLockFileName = "paradrop.lock";

enum class FolderLockOutcome {
  Taken,          // the lock is held; no other run can take it while it lives
  HeldElsewhere,  // another process holds it: this run must not use the folder
  Unavailable,    // the folder cannot hold a lock file (read-only, no locks on that file
                  // system, something that is no file at the lock's name): a run can go on,
                  // unguarded, as such a folder can seldom be written at all
  FolderUnusable  // the data folder is not a folder and cannot be made one (under a plain file,
                  // no permission to make it): nothing could be kept there
};

struct FolderLockAttempt;

class FolderLock {
 public:
  // Makes the folder if it is missing (a first run), then takes the lock without waiting.
  static FolderLockAttempt take(const std::filesystem::path& folder);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  // Lets go of the lock. The file stays: removing it would let a third run lock a new file
  // while a second still holds the old one.
  ~FolderLock();

  const std::filesystem::path& file() const { return file_; }

 private:
  FolderLock(int fd, std::filesystem::path file);
  void release();

  int fd_ = -1;
  std::filesystem::path file_;
};

struct FolderLockAttempt {
  FolderLockOutcome outcome = FolderLockOutcome::Unavailable;
  std::optional<FolderLock> lock;  // set exactly when Taken
  // For every outcome but Taken, one line fit for the player:
  //   HeldElsewhere: "Another Paradrop run (process 1234) is using the data folder <dir>; close
  //                   it, or give this run another folder with --data-dir"
  //   Unavailable:   "The data folder <dir> cannot hold a lock file (<reason>); running without
  //                   one, so another run on this folder would not be noticed"
  //   FolderUnusable: "The data folder <dir> cannot be used (<reason>)"
  std::string message;
};

}  // namespace platform
