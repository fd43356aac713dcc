#pragma once
// A list of handlers called on each event of one kind, and the move-only connection that keeps
// one handler subscribed: destroying or resetting the connection ends the subscription, so a
// subscriber can never be called after it is gone. Handlers may connect or disconnect others (or
// themselves) while the signal is being raised. A connection refers to its own signal, so it can
// never end a subscription of another signal, or of another engine's copy of the same one.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace detail {
// What a connection needs of its signal, whatever the signal's arguments.
class SignalCore {
 public:
  virtual ~SignalCore() = default;
  virtual void disconnect(std::uint64_t id) = 0;
  virtual bool connected(std::uint64_t id) const = 0;
};
}  // namespace detail

// Keeps one handler subscribed for as long as it lives; move-only. A connection whose signal is
// gone reads as disconnected.
class [[nodiscard]] Connection {
 public:
  Connection() = default;
  Connection(Connection&& o) noexcept : core_(std::move(o.core_)), id_(std::exchange(o.id_, 0)) {}
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      disconnect();
      core_ = std::move(o.core_);
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { disconnect(); }

  void disconnect() {
    if (auto core = core_.lock())
      core->disconnect(id_);
    core_.reset();
    id_ = 0;
  }
  bool connected() const {
    auto core = core_.lock();
    return core && core->connected(id_);
  }

 private:
  template <class... Args>
  friend class Signal;
  Connection(std::weak_ptr<detail::SignalCore> core, std::uint64_t id)
      : core_(std::move(core)), id_(id) {}

  std::weak_ptr<detail::SignalCore> core_;
  std::uint64_t id_ = 0;
};

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(const Args&...)>;

  Signal() : state_(std::make_shared<State>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  // The handler stays subscribed while the returned connection lives.
  Connection subscribe(Handler h) {
    const std::uint64_t id = ++state_->next;
    state_->handlers.push_back({id, std::move(h)});
    return Connection(state_, id);
  }
  std::size_t size() const {
    const auto& hs = state_->handlers;
    return static_cast<std::size_t>(
        std::count_if(hs.begin(), hs.end(), [](const Entry& e) { return bool(e.handler); }));
  }
  void raise(const Args&... args) {
    // Kept alive for the raise: a handler may end whatever holds this signal.
    const std::shared_ptr<State> state = state_;
    // Handlers added while raising wait for the next event.
    const std::size_t n = state->handlers.size();
    ++state->depth;
    for (std::size_t i = 0; i < n; ++i) {
      if (state->handlers[i].handler) {
        auto h = state->handlers[i].handler;  // a handler may disconnect itself
        h(args...);
      }
    }
    --state->depth;
    state->compact();
  }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
  };
  struct State : detail::SignalCore {
    std::vector<Entry> handlers;
    std::uint64_t next = 0;
    bool dirty = false;
    int depth = 0;

    void disconnect(std::uint64_t id) override {
      for (auto& e : handlers) {
        if (e.id == id) {
          e.handler = nullptr;
          dirty = true;
        }
      }
      compact();
    }
    bool connected(std::uint64_t id) const override {
      return std::any_of(handlers.begin(), handlers.end(),
                         [id](const Entry& e) { return e.id == id && e.handler; });
    }
    void compact() {
      if (!dirty || depth > 0)
        return;
      handlers.erase(std::remove_if(handlers.begin(), handlers.end(),
                                    [](const Entry& e) { return !e.handler; }),
                     handlers.end());
      dirty = false;
    }
  };

  std::shared_ptr<State> state_;
};

}  // namespace platform
