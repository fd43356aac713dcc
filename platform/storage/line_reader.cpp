/*
 * Splits a descriptor's bytes into lines within one fixed buffer. next() searches what is already
 * held, and only when that has no newline moves the rest to the front and reads another chunk
 * behind it. Throughout, begin_ <= scanned_ <= end_, and an overlong line survives only as a
 * count.
 */
#include "platform/storage/line_reader.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

// A chunk size of zero becomes one, since a read() of zero bytes returns 0 and would pass for the
// end of input.
LineReader::LineReader(int fd, std::size_t maxLineBytes, std::size_t chunkBytes)
    : fd_(fd),
      maxLineBytes_(maxLineBytes),
      chunkBytes_(std::max<std::size_t>(chunkBytes, 1)),
      buffer_(maxLineBytes + chunkBytes_) {}

LineReader::Result LineReader::lineOrTooLong(std::size_t from, std::size_t to) {
  const std::size_t length = to - from;
  // Still needed although next() drops long lines: with limit 4 and chunk 8, "abcdef\n" can arrive
  // whole in one read.
  if (length > maxLineBytes_)
    return Result{Status::TooLong, {}, length, 0};
  return Result{Status::Line, std::string_view(buffer_.data() + from, length), 0, 0};
}

void LineReader::compact() {
  if (begin_ == 0)
    return;
  const std::size_t kept = end_ - begin_;
  std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
  scanned_ -= begin_;
  end_ = kept;
  begin_ = 0;
}

LineReader::Result LineReader::next() {
  for (;;) {
    const char* base = buffer_.data();
    const void* newline = std::memchr(base + scanned_, '\n', end_ - scanned_);
    if (newline != nullptr) {
      const auto at = static_cast<std::size_t>(static_cast<const char*>(newline) - base);
      const std::size_t from = begin_;
      begin_ = scanned_ = at + 1;
      if (dropping_) {
        dropping_ = false;
        // Limit 4, chunk 4, "abcdefghi\n" in full reads: 8 bytes were dropped earlier and "i"
        // precedes the newline, giving 9.
        const std::size_t length = std::exchange(dropped_, 0) + (at - from);
        return Result{Status::TooLong, {}, length, 0};
      }
      return lineOrTooLong(from, at);
    }
    scanned_ = end_;
    // No '\n' yet. A line past the limit is dropped here, so the buffer never grows: only its
    // length is kept.
    if (dropping_ || end_ - begin_ > maxLineBytes_) {
      dropping_ = true;
      dropped_ += end_ - begin_;
      begin_ = end_ = scanned_ = 0;
    }
    if (ended_) {
      if (dropping_) {
        dropping_ = false;
        return Result{Status::TooLong, {}, std::exchange(dropped_, 0), 0};
      }
      if (begin_ < end_) {
        const std::size_t from = begin_;
        begin_ = scanned_ = end_;
        return lineOrTooLong(from, end_);
      }
      return Result{Status::End, {}, 0, 0};
    }
    // At most the limit is kept here, so a whole chunk always fits after it.
    compact();
    const ssize_t got =
        ::read(fd_, buffer_.data() + end_, std::min(chunkBytes_, buffer_.size() - end_));
    if (got < 0) {
      const int error = errno;
      if (error == EINTR || error == EAGAIN || error == EWOULDBLOCK)
        return Result{Status::Interrupted, {}, 0, 0};
      return Result{Status::Error, {}, 0, error};
    }
    if (got == 0) {
      // Goes round again so an unterminated last line is given before End; the flag stays set, so
      // later calls never read.
      ended_ = true;
      continue;
    }
    end_ += static_cast<std::size_t>(got);
  }
}

}  // namespace platform
