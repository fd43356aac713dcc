#pragma once
// What a widget tells others when it is operated: callbacks and bindings by name, run in the
// order they were added. Value is empty for a button and the new value for the others. Its
// widget is told when its bindings change, so that the widget index finds it by its new ones.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/operations.hpp"
#include "platform/ui/binding.hpp"
#include "platform/ui/selectable.hpp"

namespace platform {

template <class... Value>
class Notification {
  static_assert(sizeof...(Value) <= 1, "a widget notifies with its new value or with nothing");

 public:
  using Callback = std::function<void(const Value&...)>;

  // A member of the widget `owner`, which it tells of new bindings.
  explicit Notification(Selectable& owner) : owner_(owner) {}
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void add(Callback callback) { entries_.push_back({std::move(callback), {}}); }
  void bind(Binding binding) {
    entries_.push_back({{}, std::move(binding)});
    owner_.bindingsChanged();
  }
  void clear() {
    entries_.clear();
    owner_.bindingsChanged();
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // The names of the bound operations, in order (for tools that show what a widget does).
  std::vector<std::string> operations() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) {
      if (!e.callback)
        out.push_back(e.binding.operation);
    }
    return out;
  }
  // The first of them; empty for none.
  std::string_view firstOperation() const {
    for (const Entry& e : entries_) {
      if (!e.callback)
        return e.binding.operation;
    }
    return {};
  }

  // Runs everything, in order, for the widget `owner`. Handlers added or removed meanwhile
  // count from the next notification on; a failing binding does not stop the ones after it.
  void fire(const Component& owner, const Value&... value) const {
    const std::vector<Entry> entries = entries_;
    for (const Entry& e : entries) {
      if (e.callback)
        e.callback(value...);
      else
        runBinding(e.binding, owner, toArg(value...));
    }
  }

 private:
  struct Entry {
    Callback callback;
    Binding binding;
  };

  static OpArg toArg() { return {}; }
  template <class V>
  static OpArg toArg(const V& v) {
    return OpArg(std::in_place_type<V>, v);
  }

  Selectable& owner_;
  std::vector<Entry> entries_;
};

}  // namespace platform
