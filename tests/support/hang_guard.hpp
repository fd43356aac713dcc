#pragma once
// Ends the test program when the code under test hangs, instead of letting the suite wait for
// ever: a guard that lives around a call that must return (an open of a pipe, a read of an
// endless stream). It measures nothing; its limit is far beyond any sane run, so only a call
// that would never return trips it.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace platform::test {

class HangGuard {
 public:
  explicit HangGuard(std::string what, std::chrono::seconds limit = std::chrono::seconds(60))
      : what_(std::move(what)), watcher_([this, limit] { watch(limit); }) {}
  ~HangGuard() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    watcher_.join();
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  void watch(std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    if (wake_.wait_for(lock, limit, [this] { return done_; }))
      return;
    std::fprintf(stderr, "HangGuard: %s never returned; stopping the test program\n",
                 what_.c_str());
    std::fflush(stderr);
    std::_Exit(124);
  }

  std::string what_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread watcher_;
};

}  // namespace platform::test
