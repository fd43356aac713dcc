/*
 * Checks that a data folder serves one run at a time, with a forked child playing the other run.
 * The child takes the lock, reports over a pipe and then waits, so the parent knows the lock is
 * held before it tries its own. Each attempt carries an outcome, a message and perhaps a lock
 * object, and the folder stays taken for as long as that object lives. The later tests try folders
 * that cannot be made, and ones where the lock file itself cannot be opened.
 */
#include "platform/storage/folder_lock.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/hang_guard.hpp"
#include "tests/support/temp_folder.hpp"

namespace platform {
namespace {

using test::TempFolder;
using test::writeBytes;

// A second process that takes the lock on `folder` and holds it until it is told to let go (a
// byte on its pipe) or killed.
class OtherRun {
 public:
  explicit OtherRun(const std::filesystem::path& folder) {
    // ready carries one byte from child to parent, release one byte the other way.
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0)
      throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      FolderLockAttempt attempt = FolderLock::take(folder);
      const char said = attempt.outcome == FolderLockOutcome::Taken ? 'T' : 'F';
      (void)!::write(ready[1], &said, 1);
      char ignored = 0;
      (void)!::read(release[0], &ignored, 1);
      // Ends without running destructors or exit handlers, which belong to the test process, such
      // as those of the caller's temporary folder. The lock object is not destroyed either, so
      // letting go is left to the kernel.
      std::_Exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char said = 0;
    // Waits for the child's verdict. Should the child die first, the read gives 0, as the parent
    // has closed its own copy of the write end, and took_ stays false.
    took_ = ::read(ready[0], &said, 1) == 1 && said == 'T';
    ::close(ready[0]);
  }
  ~OtherRun() {
    // pid_ is -1 once the child has been ended, and kill with -1 would signal every process this
    // user may reach.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      end();
    }
  }
  OtherRun(const OtherRun&) = delete;
  OtherRun& operator=(const OtherRun&) = delete;

  bool took() const { return took_; }
  pid_t pid() const { return pid_; }
  // Ends the other run normally, or as a crash would.
  void quit() {
    const char go = 'q';
    (void)!::write(release_, &go, 1);
    end();
  }
  void kill() {
    ::kill(pid_, SIGKILL);
    end();
  }

 private:
  // Waits until the child is gone, so its descriptors are closed and its lock is free when quit or
  // kill returns. Resetting pid_ keeps the destructor from ending it a second time.
  void end() {
    ::close(release_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int release_ = -1;
  bool took_ = false;
};

std::string heldMessage(const std::filesystem::path& folder, pid_t pid) {
  return "Another Paradrop run (process " + std::to_string(pid) + ") is using the data folder " +
         folder.string() + "; close it, or give this run another folder with --data-dir";
}

TEST(FolderLockTest, ASecondProcessIsToldWhoHoldsTheFolderUntilTheFirstEnds) {
  TempFolder folder;
  for (const bool crash : {false, true}) {
    SCOPED_TRACE(crash ? "the first run is killed" : "the first run quits");
    const test::HangGuard guard("taking a held lock");
    OtherRun first(folder.path());
    ASSERT_TRUE(first.took());
    FolderLockAttempt second = FolderLock::take(folder.path());
    EXPECT_EQ(second.outcome, FolderLockOutcome::HeldElsewhere);
    EXPECT_FALSE(second.lock);
    EXPECT_EQ(second.message, heldMessage(folder.path(), first.pid()));

    // However the first run ends, the kernel lets go of its lock: none is ever left stale.
    crash ? first.kill() : first.quit();
    // third lets go at the end of the round, so the next round's child can take the same folder.
    FolderLockAttempt third = FolderLock::take(folder.path());
    EXPECT_EQ(third.outcome, FolderLockOutcome::Taken);
    ASSERT_TRUE(third.lock);
    EXPECT_EQ(third.lock->file(), folder / "paradrop.lock");
    // The file must hold this process's number alone: writing 678 over 12345 without cutting the
    // file would leave a stray 5 behind.
    EXPECT_EQ(test::readBytes(folder / "paradrop.lock"), std::to_string(::getpid()) + "\n");
  }
}

TEST(FolderLockTest, TheLockLastsAsLongAsItsObjectWhereverItIsMoved) {
  TempFolder folder;
  // The attempt is a temporary, so a lock that it does get is released again before the outcome is
  // compared.
  const auto outcome = [&] { return FolderLock::take(folder.path()).outcome; };
  std::optional<FolderLock> held = std::move(FolderLock::take(folder.path()).lock);
  ASSERT_TRUE(held);
  // A second take in the same process is a second open of the file, which the lock refuses too.
  EXPECT_EQ(outcome(), FolderLockOutcome::HeldElsewhere);
  FolderLock moved = std::move(*held);
  // Destroying the moved-from object must not release the lock, which now belongs to moved.
  held.reset();
  EXPECT_EQ(outcome(), FolderLockOutcome::HeldElsewhere);

  TempFolder other;
  FolderLock replaced = std::move(*FolderLock::take(other.path()).lock);
  replaced = std::move(moved);  // lets go of the other folder's lock, keeps this one's
  EXPECT_EQ(FolderLock::take(other.path()).outcome, FolderLockOutcome::Taken);
  EXPECT_EQ(outcome(), FolderLockOutcome::HeldElsewhere);
  { const FolderLock gone = std::move(replaced); }
  EXPECT_EQ(outcome(), FolderLockOutcome::Taken);
}

TEST(FolderLockTest, AMissingFolderIsMadeAndOneThatCannotBeIsUnusable) {
  TempFolder folder;
  const auto fresh = folder / "new" / "paradrop";
  EXPECT_EQ(FolderLock::take(fresh).outcome, FolderLockOutcome::Taken);
  EXPECT_TRUE(std::filesystem::is_directory(fresh));

  writeBytes(folder / "plain", "x");
  const struct {
    std::filesystem::path folder;
    const char* reason;
  } cases[] = {
      {folder / "plain", "it is a file, not a folder"},
      {folder / "plain" / "paradrop", "Not a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const FolderLockAttempt attempt = FolderLock::take(c.folder);
    EXPECT_EQ(attempt.outcome, FolderLockOutcome::FolderUnusable);
    EXPECT_FALSE(attempt.lock);
    EXPECT_EQ(attempt.message,
              "The data folder " + c.folder.string() + " cannot be used (" + c.reason + ")");
  }
  EXPECT_EQ(test::readBytes(folder / "plain"), "x");
}

TEST(FolderLockTest, AFolderThatCannotHoldALockFileSaysSoWithoutWaiting) {
  TempFolder folder;
  const auto withFolder = folder / "a";
  std::filesystem::create_directories(withFolder / "paradrop.lock");
  const auto withPipe = folder / "b";
  std::filesystem::create_directory(withPipe);
  ASSERT_EQ(::mkfifo((withPipe / "paradrop.lock").c_str(), 0600), 0);
  struct Case {
    std::filesystem::path folder;
    std::string reason;
  };
  std::vector<Case> cases = {
      {withFolder, "paradrop.lock: it is a folder"},
      {withPipe, "paradrop.lock: it is a pipe, not a regular file"},
  };
  const auto readOnly = folder / "c";
  std::filesystem::create_directory(readOnly);
  ::chmod(readOnly.c_str(), 0500);
  if (::geteuid() != 0)  // root writes into any folder
    cases.push_back({readOnly, "paradrop.lock: Permission denied"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const test::HangGuard guard("locking " + c.folder.string());
    const FolderLockAttempt attempt = FolderLock::take(c.folder);
    // Here the folder itself is usable and only the lock file cannot be had, so the outcome is
    // Unavailable, not FolderUnusable, and the message says the run goes on.
    EXPECT_EQ(attempt.outcome, FolderLockOutcome::Unavailable);
    EXPECT_FALSE(attempt.lock);
    EXPECT_EQ(attempt.message, "The data folder " + c.folder.string() +
                                   " cannot hold a lock file (" + c.reason +
                                   "); running without one, so another run on this folder would "
                                   "not be noticed");
  }
  ::chmod(readOnly.c_str(), 0700);
}

}  // namespace
}  // namespace platform
