#pragma once
// A list of handlers that an SDK calls on each event of one kind. Handlers may subscribe or
// unsubscribe others (or themselves) while the signal is being raised.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(const Args&...)>;
  using Token = std::uint64_t;

  Token subscribe(Handler h) {
    handlers_.push_back({++next_, std::move(h)});
    return next_;
  }
  void unsubscribe(Token token) {
    for (auto& e : handlers_) {
      if (e.token == token) e.handler = nullptr;
    }
    dirty_ = true;
  }
  std::size_t size() const {
    return static_cast<std::size_t>(std::count_if(
        handlers_.begin(), handlers_.end(), [](const Entry& e) { return bool(e.handler); }));
  }
  void raise(const Args&... args) {
    // Handlers added while raising wait for the next event.
    const std::size_t n = handlers_.size();
    ++depth_;
    for (std::size_t i = 0; i < n; ++i) {
      if (handlers_[i].handler) {
        auto h = handlers_[i].handler;  // a handler may unsubscribe itself
        h(args...);
      }
    }
    --depth_;
    if (dirty_ && depth_ == 0) {
      handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                     [](const Entry& e) { return !e.handler; }),
                      handlers_.end());
      dirty_ = false;
    }
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  Token next_ = 0;
  bool dirty_ = false;
  int depth_ = 0;
};

}  // namespace platform
