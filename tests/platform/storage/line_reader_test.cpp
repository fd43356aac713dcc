/*
 * Checks how a LineReader cuts the bytes of a descriptor into lines, drops a line over its limit
 * and comes back on a signal. Two tests take their bytes from a FedPipe, whose thread writes
 * pieces of a chosen size while readAll calls next() until the end and turns the results into
 * words. The endless line goes to a helper process instead, so the peak memory measured is not
 * this process's. The signal test runs its own reading thread and joins it before looking at the
 * results.
 */
#include "platform/storage/line_reader.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/hang_guard.hpp"
#include "tests/support/kill_writer.hpp"

namespace platform {
namespace {

using Status = LineReader::Status;

// What a reader gave, one word each: "line:<text>", "too-long:<bytes>", "end".
std::vector<std::string> readAll(LineReader& reader) {
  std::vector<std::string> got;
  for (;;) {
    const LineReader::Result r = reader.next();
    if (r.status == Status::Line) {
      got.push_back("line:" + std::string(r.line));
    } else if (r.status == Status::TooLong) {
      got.push_back("too-long:" + std::to_string(r.length));
    } else if (r.status == Status::End) {
      got.push_back("end");
      return got;
    } else {
      got.push_back("unexpected");
      return got;
    }
  }
}

// A pipe fed by a thread: `bytes` in pieces of `piece`, then closed.
class FedPipe {
 public:
  FedPipe(std::string bytes, std::size_t piece) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
      throw std::runtime_error("pipe failed");
    read_ = ends[0];
    // The thread takes its own copies and is the one that closes the write end. That close is what
    // lets the reader reach its end.
    writer_ = std::thread([write = ends[1], bytes = std::move(bytes), piece] {
      for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const std::size_t n = std::min(piece, bytes.size() - at);
        if (::write(write, bytes.data() + at, n) != static_cast<ssize_t>(n))
          break;
      }
      ::close(write);
    });
  }
  // Closing the read end first frees a writer blocked on a full pipe; joining first could wait for
  // it forever.
  ~FedPipe() {
    ::close(read_);
    writer_.join();
  }
  int fd() const { return read_; }

 private:
  int read_ = -1;
  std::thread writer_;
};

TEST(LineReaderTest, GivesEveryLineHoweverTheBytesArrive) {
  // The carriage return stays in the line, an empty line counts as one, and the unfinished last
  // line comes before the end. The text is 37 bytes, so pieces of 3 end with a write of 1.
  const std::string text = "first\nsecond\r\n\nlast without a newline";
  const std::vector<std::string> expected = {"line:first", "line:second\r",
                                             "line:", "line:last without a newline", "end"};
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{4}, std::size_t{4096}}) {
      SCOPED_TRACE("pieces of " + std::to_string(piece) + ", chunks of " + std::to_string(chunk));
      const FedPipe pipe(text, piece);
      LineReader reader(pipe.fd(), 64, chunk);
      EXPECT_EQ(readAll(reader), expected);
    }
  }
}

TEST(LineReaderTest, ALineOverTheLimitIsDroppedAndReportedByItsLength) {
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> expected;
  } cases[] = {
      {"exactly the limit", "12345678\nok\n", {"line:12345678", "line:ok", "end"}},
      {"one byte over", "123456789\nok\n", {"too-long:9", "line:ok", "end"}},
      {"far over, then lines",
       std::string(1000, 'x') + "\nok\n\n",
       {"too-long:1000", "line:ok", "line:", "end"}},
      {"far over at the end, no newline",
       "ok\n" + std::string(1000, 'x'),
       {"line:ok", "too-long:1000", "end"}},
      {"two in a row",
       std::string(20, 'a') + "\n" + std::string(30, 'b') + "\n",
       {"too-long:20", "too-long:30", "end"}},
  };
  for (const auto& c : cases) {
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{5}, std::size_t{64}}) {
      SCOPED_TRACE(std::string(c.what) + ", chunks of " + std::to_string(chunk));
      const FedPipe pipe(c.text, 7);
      // The limit of 8 leaves the newline out: "12345678\n" is a line, while "123456789\n" is
      // reported as 9 bytes.
      LineReader reader(pipe.fd(), 8, chunk);
      EXPECT_EQ(readAll(reader), c.expected);
      // After a line of 1000 bytes the buffer is still 9, 13 or 72 bytes for the chunks of 1, 5
      // and 64: it does not grow with the line.
      EXPECT_EQ(reader.bufferBytes(), 8 + chunk);
    }
  }
}

TEST(LineReaderTest, AnEndlessLineCostsNoMoreThanTheLimitAndAChunk) {
  // 512 MiB without a newline, then one real line: the whole stream passes through, and the
  // process that reads it never holds more than a few MiB.
  int toHelper[2];
  int fromHelper[2];
  // O_CLOEXEC keeps the child from inheriting this side's write end, which would hold its stdin
  // open after the close below. The dup2 copies made for stdin and stdout stay open across the
  // exec.
  ASSERT_EQ(::pipe2(toHelper, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(fromHelper, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toHelper[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromHelper[1], STDOUT_FILENO);
  const std::string program = test::besideTheTest("line_reader_helper").string();
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(toHelper[0]);
  ::close(fromHelper[1]);

  const test::HangGuard guard("streaming an endless line");
  constexpr std::size_t kEndless = 512u * 1024u * 1024u;
  const std::string block(1024 * 1024, 'x');
  for (std::size_t sent = 0; sent < kEndless; sent += block.size())
    ASSERT_EQ(::write(toHelper[1], block.data(), block.size()), static_cast<ssize_t>(block.size()));
  ASSERT_EQ(::write(toHelper[1], "\nhello\n", 7), 7);
  ::close(toHelper[1]);

  // read() gives 0 once no process holds the write end, so it matters that this side closed its
  // copy after the spawn.
  std::string said;
  char buffer[256];
  for (ssize_t got; (got = ::read(fromHelper[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<std::size_t>(got));
  ::close(fromHelper[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  const std::string expected =
      "too-long " + std::to_string(kEndless) + "\nline 5\nend\npeak-rss-kib ";
  ASSERT_EQ(said.rfind(expected, 0), 0u) << said;
  const long peakKib = std::stol(said.substr(expected.size()));
  // 64 MiB leaves room for the program and its libraries above the 1 MiB limit, yet is an eighth
  // of what was streamed.
  EXPECT_LT(peakKib, 64 * 1024) << "the reader held " << peakKib << " KiB";
}

std::atomic<int> gSignals{0};
extern "C" void countSignal(int) {
  gSignals.fetch_add(1);
}

TEST(LineReaderTest, ASignalBringsTheCallerBackAndNoByteIsLost) {
  // Without SA_RESTART, as a runner's stop handler is installed, so a blocked read returns.
  struct sigaction action {};
  struct sigaction previous {};
  action.sa_handler = countSignal;
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  ASSERT_EQ(::write(ends[1], "hal", 3), 3);

  std::atomic<bool> interrupted{false};
  // Filled by the reading thread and read here only after the join, so it needs no lock; the flag
  // is polled meanwhile and is atomic for that.
  std::vector<std::string> got;
  const test::HangGuard guard("reading across a signal");
  std::thread readerThread([&] {
    LineReader reader(ends[0], 64, 2);
    for (;;) {
      const LineReader::Result r = reader.next();
      if (r.status == Status::Interrupted) {
        interrupted = true;
        got.push_back("interrupted");
        continue;
      }
      if (r.status != Status::Line)
        break;
      got.push_back("line:" + std::string(r.line));
    }
  });
  // The signal may come before the read blocks; sending it until it is seen is the only sure way.
  while (!interrupted) {
    ::pthread_kill(readerThread.native_handle(), SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(::write(ends[1], "f\n", 2), 2);
  ::close(ends[1]);
  readerThread.join();
  ::close(ends[0]);
  ::sigaction(SIGUSR1, &previous, nullptr);

  ASSERT_FALSE(got.empty());
  // Several signals may land, so the number of interruptions is open, but "hal" and "f" must join
  // into one line at the end.
  EXPECT_EQ(got.back(), "line:half");
  for (std::size_t i = 0; i + 1 < got.size(); ++i)
    EXPECT_EQ(got[i], "interrupted");
}

}  // namespace
}  // namespace platform
