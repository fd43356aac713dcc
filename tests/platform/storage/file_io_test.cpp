/*
 * Exercises writing, reading and clean-up against real files in a temporary folder. A write is
 * judged by the bytes now at the target, by the names left in the folder and by the captured log
 * lines, so a leftover temporary file shows up as readily as wrong contents. Some tests pass in a
 * set of faults instead of waiting for real disk trouble, which lets them stop a write or a read
 * at a chosen step. Log lines pile up within a test, so one that compares them after earlier
 * failures clears them first.
 */
#include "platform/storage/file_io.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/engine/log.hpp"
#include "tests/support/hang_guard.hpp"
#include "tests/support/odd_files.hpp"
#include "tests/support/temp_folder.hpp"

namespace platform {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;
using namespace std::string_literals;

class FileIoTest : public ::testing::Test {
 protected:
  FileIoTest() {
    log_.setEchoToStderr(false);
    log_.setCapture(true);
  }
  Log log_;
  TempFolder folder_;
  // Declared after folder_ because members are initialised in declaration order and this path is
  // built from it.
  const std::filesystem::path file_ = folder_ / "SavedData.json";
};

TEST_F(FileIoTest, WriteCreatesThenReplacesTheWholeFile) {
  // The s suffix keeps the length of the literal, so the NUL and the 0xff byte belong to the data.
  // As a plain C string it would end at the NUL, after 13 characters.
  const std::string first = "{\"Coins\": 10}\0\xff binary"s;
  ASSERT_TRUE(writeFileAtomic(file_, first, log_));
  EXPECT_EQ(readBytes(file_), first);
  // Shorter than the text before it, so any tail left from the old contents would show. Writing
  // nothing, below, has to give an empty file and not a missing one.
  ASSERT_TRUE(writeFileAtomic(file_, "short", log_));
  EXPECT_EQ(readBytes(file_), "short");
  ASSERT_TRUE(writeFileAtomic(file_, "", log_));
  EXPECT_EQ(readBytes(file_), "");
  EXPECT_EQ(folder_.names(), std::vector<std::string>{"SavedData.json"});
  EXPECT_EQ(log_.lines().size(), 0u);
}

TEST_F(FileIoTest, WriteCutShortKeepsTheOldFileAndLeavesNoTemporary) {
  struct Case {
    const char* name;
    FileSystemFaults faults;
    const char* step;
  };
  // Each row sets one fault and leaves the rest at their defaults. An unset failAfterBytes must
  // therefore differ from 0, or the last two rows would stop at writing and never reach syncing or
  // renaming.
  const Case cases[] = {
      {"nothing written", {.failAfterBytes = 0}, "writing"},
      {"part written", {.failAfterBytes = 5}, "writing"},
      {"sync fails", {.failFileSync = true}, "syncing"},
      {"rename fails", {.failRename = true}, "renaming"},
  };
  const std::string oldBytes = "the old save, which must survive";
  const std::string newBytes = "a new save that never lands on disk";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool hadOldFile : {true, false}) {
      std::filesystem::remove(file_);
      if (hadOldFile)
        writeBytes(file_, oldBytes);
      log_.clearCaptured();

      EXPECT_FALSE(FileWriter(log_, c.faults).writeAtomic(file_, newBytes));

      if (hadOldFile) {
        EXPECT_EQ(readBytes(file_), oldBytes);
        EXPECT_EQ(folder_.names(), std::vector<std::string>{"SavedData.json"});
      } else {
        EXPECT_EQ(folder_.names(), std::vector<std::string>{});
      }
      // Comparing the whole list proves there is exactly one line, and its step word shows that
      // the fault struck where the row meant it to.
      EXPECT_EQ(log_.lines(),
                (std::vector<LogLine>{{LogLevel::Error, "Could not write " + file_.string() + " (" +
                                                            c.step +
                                                            ": Input/output error); the file on "
                                                            "disk is unchanged"}}));
    }
  }
}

// The folder is synced after the rename, when the old contents are already replaced, so a failure
// there can only be reported and the write still counts as made.
TEST_F(FileIoTest, FailedFolderSyncReportsButTheNewFileIsInPlace) {
  writeBytes(file_, "old");
  // The write did land: the caller must not go on to say it could not be made.
  EXPECT_TRUE(FileWriter(log_, {.failFolderSync = true}).writeAtomic(file_, "new"));
  EXPECT_EQ(readBytes(file_), "new");
  EXPECT_EQ(folder_.names(), std::vector<std::string>{"SavedData.json"});
  EXPECT_EQ(log_.count("Wrote " + file_.string() +
                       " but could not sync its folder (Input/output error); the new file may "
                       "not survive a power cut"),
            1u);
}

TEST_F(FileIoTest, WriteIntoAMissingFolderFailsCleanly) {
  const auto target = folder_ / "no-such-folder" / "SavedData.json";
  EXPECT_FALSE(writeFileAtomic(target, "bytes", log_));
  EXPECT_EQ(folder_.names(), std::vector<std::string>{});
  EXPECT_EQ(log_.count("Could not write " + target.string() +
                       " (creating a temporary file: No such file or directory); the file on "
                       "disk is unchanged"),
            1u);
}

TEST_F(FileIoTest, WriteOverAFolderFailsAndLeavesItAlone) {
  // A file cannot be renamed over a folder, so the write gets as far as the rename and must then
  // remove its temporary file.
  std::filesystem::create_directory(file_);
  writeBytes(file_ / "inside", "kept");
  EXPECT_FALSE(writeFileAtomic(file_, "bytes", log_));
  EXPECT_EQ(readBytes(file_ / "inside"), "kept");
  EXPECT_EQ(folder_.names(), std::vector<std::string>{"SavedData.json"});
  EXPECT_EQ(log_.count("Could not write " + file_.string() +
                       " (renaming: Is a directory); the file on disk is unchanged"),
            1u);
}

TEST_F(FileIoTest, ReadGivesTheExactBytes) {
  std::string large(200'000, '\0');
  // As 7 is odd, i * 7 runs through all 256 byte values before it repeats, so NUL and newline are
  // among the bytes read back.
  for (std::size_t i = 0; i < large.size(); ++i)
    large[i] = static_cast<char>(i * 7);
  const std::string cases[] = {"", "{}\n", "\0\xff\xfe"s, large};
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    writeBytes(file_, bytes);
    const ReadResult result = readFile(file_);
    EXPECT_EQ(result.status, ReadStatus::Ok);
    EXPECT_EQ(result.bytes, bytes);
  }
}

TEST_F(FileIoTest, ReadTellsMissingFromUnreadableAndFromWhatIsNoFile) {
  writeBytes(folder_ / "plain", "x");
  std::filesystem::create_directory(folder_ / "folder");
  ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0);
  const test::BoundSocket socket(folder_ / "socket");
  // A relative target is looked up from the link's own folder, so this link leads to itself and
  // can never be resolved.
  std::filesystem::create_symlink("loop", folder_ / "loop");
  std::filesystem::create_symlink("pipe", folder_ / "link-to-pipe");
  std::filesystem::create_symlink("/proc/self/mem", folder_ / "link-to-memory");
  // plain is a regular file, so a path that goes on below it fails in the middle, unlike one where
  // a name is absent.
  std::filesystem::create_symlink("plain/file", folder_ / "link-through-a-file");
  struct Case {
    std::filesystem::path path;
    ReadStatus status;
    // Set when the path leads to something of the wrong kind, a loop of links included; an absent
    // path or one that runs through a plain file leaves it false.
    bool notRegularFile;
    const char* reason;
  };
  const Case cases[] = {
      {folder_ / "absent", ReadStatus::Missing, false, ""},
      {folder_ / "absent-folder" / "file", ReadStatus::Missing, false, ""},
      {folder_ / "plain" / "file", ReadStatus::Unreadable, false, "Not a directory"},
      {folder_ / "link-through-a-file", ReadStatus::Unreadable, false, "Not a directory"},
      {folder_ / "folder", ReadStatus::Unreadable, true, "it is a folder"},
      // A pipe would block a plain read until someone writes to it.
      {folder_ / "pipe", ReadStatus::Unreadable, true, "it is a pipe, not a regular file"},
      {folder_ / "link-to-pipe", ReadStatus::Unreadable, true, "it is a pipe, not a regular file"},
      {folder_ / "socket", ReadStatus::Unreadable, true, "it is a socket, not a regular file"},
      {folder_ / "loop", ReadStatus::Unreadable, true, "it is a loop of links"},
      {"/dev/null", ReadStatus::Unreadable, true, "it is a device, not a regular file"},
      {folder_ / "link-to-memory", ReadStatus::Unreadable, true,
       "it is a file the kernel makes up, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const test::HangGuard guard("reading " + c.path.string());
    const ReadResult result = readFile(c.path);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.notRegularFile, c.notRegularFile);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(result.bytes, "");
  }
}

TEST_F(FileIoTest, ReadWithoutPermissionIsUnreadable) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "root reads files whatever their permissions";
  writeBytes(file_, "secret");
  std::filesystem::permissions(file_, std::filesystem::perms::none);
  const ReadResult result = readFile(file_);
  EXPECT_EQ(result.status, ReadStatus::Unreadable);
  EXPECT_EQ(result.reason, "Permission denied");
}

TEST_F(FileIoTest, ReadHoldsAFileToTheLimitWithoutReadingMore) {
  writeBytes(file_, std::string(100, 'x'));
  // The limit is inclusive: 100 bytes pass a limit of 100 and fail one of 99, with both numbers in
  // the reason and no partial contents handed back.
  EXPECT_EQ(readFile(file_, 100).status, ReadStatus::Ok);
  const ReadResult over = readFile(file_, 99);
  EXPECT_EQ(over.status, ReadStatus::TooLarge);
  EXPECT_EQ(over.reason, "it is 100 bytes, more than the 99 allowed");
  EXPECT_EQ(over.bytes, "");
}

TEST_F(FileIoTest, ReadFaultsAreReportedAndShortReadsStillGiveTheWholeFile) {
  std::string bytes;
  // The letters repeat every 26 bytes and 4093 leaves a remainder of 11 when divided by 26, so
  // pieces put together out of place would not match. At 4093 a call, 48 full pieces are followed
  // by one of 3536 bytes.
  for (int i = 0; i < 200000; ++i)
    bytes += static_cast<char>('a' + i % 26);
  writeBytes(file_, bytes);
  const struct {
    const char* what;
    FileSystemFaults faults;
    ReadStatus status;
    const char* reason;
  } cases[] = {
      {"no file descriptor",
       {.failOpenForReading = true},
       ReadStatus::Unreadable,
       "Too many open files"},
      {"I/O error", {.failReading = true}, ReadStatus::Unreadable, "Input/output error"},
      {"one byte a call", {.shortReads = 1}, ReadStatus::Ok, ""},
      {"odd pieces", {.shortReads = 4093}, ReadStatus::Ok, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadResult result = readFile(file_, kNoSizeLimit, c.faults);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(result.bytes, c.status == ReadStatus::Ok ? bytes : "");
  }
}

TEST_F(FileIoTest, StaleTemporaryFilesAreRemovedAndNothingElse) {
  // A write cut off before its rename leaves exactly such a file.
  FileWriter(log_, {.failRename = true}).writeAtomic(file_, "x");
  // A write that fails while its process lives removes its own temporary file, so the leftovers of
  // a killed one have to be planted by hand.
  ASSERT_EQ(folder_.names(), std::vector<std::string>{});
  // A leftover is a name ending in .tmp- and exactly six more characters.
  const std::vector<std::string> stale = {"SavedData.json.tmp-Ab12Cd", "other.tmp-zzzzzz"};
  for (const std::string& name : stale)
    writeBytes(folder_ / name, "cut off");
  // Near misses: no such ending at all, then zero, seven and five characters after .tmp- where six
  // are needed.
  const std::vector<std::string> kept = {"SavedData.json", "SavedData.json.tmp-", "a.tmp-1234567",
                                         "notes.tmp-12345"};
  for (const std::string& name : kept)
    writeBytes(folder_ / name, "kept");
  // The name fits, but only files are removed, so a folder is neither deleted nor counted.
  std::filesystem::create_directory(folder_ / "folder.tmp-abcdef");
  log_.clearCaptured();

  EXPECT_EQ(removeStaleTemporaryFiles(folder_.path(), log_), 2u);
  std::vector<std::string> expected = kept;
  expected.push_back("folder.tmp-abcdef");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder_.names(), expected);
  EXPECT_EQ(log_.lines(),
            (std::vector<LogLine>{{LogLevel::Info, "Removed 2 temporary files left in " +
                                                       folder_.path().string() +
                                                       " by writes that were cut off"}}));
  // Nothing to remove, or no folder to look in, gives 0 and adds no line: the log still holds just
  // the one from the first pass.
  EXPECT_EQ(removeStaleTemporaryFiles(folder_.path(), log_), 0u);
  EXPECT_EQ(removeStaleTemporaryFiles(folder_ / "missing", log_), 0u);
  EXPECT_EQ(log_.lines().size(), 1u);
}

}  // namespace
}  // namespace platform
