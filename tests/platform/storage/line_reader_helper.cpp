// Reads lines from stdin with a LineReader of a 1 MiB limit and says what it got, one line each
// ("line <bytes>", "too-long <bytes>", "end"), then the most memory the process ever held
// ("peak-rss-kib <n>", the kernel's VmHWM): for the test that streams an endless line through a
// whole process.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/storage/line_reader.hpp"

int main() {
  platform::LineReader reader(STDIN_FILENO, 1024 * 1024);
  for (;;) {
    const platform::LineReader::Result got = reader.next();
    using Status = platform::LineReader::Status;
    if (got.status == Status::Line) {
      std::printf("line %zu\n", got.line.size());
    } else if (got.status == Status::TooLong) {
      std::printf("too-long %zu\n", got.length);
    } else if (got.status == Status::End) {
      std::printf("end\n");
      break;
    } else if (got.status == Status::Error) {
      std::printf("error %d\n", got.error);
      return 1;
    }
  }
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0)
      std::printf("peak-rss-kib %ld\n", std::stol(line.substr(6)));
  }
  return 0;
}
