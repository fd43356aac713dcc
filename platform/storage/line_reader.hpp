#pragma once
// Lines from a file descriptor (a pipe, a socket, a file), read in chunks and never held past a
// limit: a line longer than the limit is dropped as it streams past and reported by its length,
// so even an endless line costs at most the limit plus one chunk of memory. A read that a signal
// interrupts comes back to the caller, which can check its stop flag and call again; nothing
// read is lost by that.

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

class LineReader {
 public:
  enum class Status {
    Line,         // `line` holds the next line
    TooLong,      // a line of `length` bytes was longer than the limit and was dropped
    Interrupted,  // a signal came before a whole line did (or a non-blocking fd has no more)
    End,          // the other end closed and every line has been given
    Error,        // the read failed with `error`; calling again tries again
  };
  struct Result {
    Status status = Status::End;
    // Line: the line without its '\n' (a '\r' before it stays); valid until the next call. The
    // last line before the end counts even without a '\n'.
    std::string_view line;
    std::size_t length = 0;  // TooLong: the dropped line's bytes, without its '\n'
    int error = 0;           // Error: the errno of the read
  };

  static constexpr std::size_t kDefaultChunkBytes = 64 * 1024;

  // Does not take ownership of `fd`.
  LineReader(int fd, std::size_t maxLineBytes, std::size_t chunkBytes = kDefaultChunkBytes);

  Result next();

  // The memory the reader holds for lines: fixed at the limit plus one chunk.
  std::size_t bufferBytes() const { return buffer_.size(); }

 private:
  Result lineOrTooLong(std::size_t from, std::size_t to);
  void compact();

  int fd_;
  std::size_t maxLineBytes_;
  std::size_t chunkBytes_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;    // the start of the bytes not yet given
  std::size_t end_ = 0;      // the end of the bytes read
  std::size_t scanned_ = 0;  // bytes before this hold no '\n': each byte is searched once
  bool dropping_ = false;    // inside a line that is too long
  std::size_t dropped_ = 0;  // its bytes so far
  bool ended_ = false;
};

}  // namespace platform
