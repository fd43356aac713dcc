#pragma once
// Process-wide state of one run (run state, save record, registered managers, static fields of
// game classes). Entries are made on first use and die with the engine, newest first, so a
// fresh engine always starts from fresh state.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class ProcessContext {
 public:
  ProcessContext() = default;
  ProcessContext(const ProcessContext&) = delete;
  ProcessContext& operator=(const ProcessContext&) = delete;
  ~ProcessContext() { clear(); }

  // The entry of type T, default-constructed on first use.
  template <class T>
  T& get() {
    if (T* t = find<T>())
      return *t;
    auto holder = std::make_unique<Holder<T>>();
    T& ref = holder->value;
    index_[typeid(T)] = entries_.size();
    entries_.push_back(std::move(holder));
    return ref;
  }
  template <class T>
  T* find() {
    auto it = index_.find(typeid(T));
    return it == index_.end() ? nullptr
                              : &static_cast<Holder<T>*>(entries_[it->second].get())->value;
  }
  void clear() {
    while (!entries_.empty())
      entries_.pop_back();
    index_.clear();
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder : HolderBase {
    T value{};
  };
  std::vector<std::unique_ptr<HolderBase>> entries_;
  std::unordered_map<std::type_index, std::size_t> index_;
};

}  // namespace platform
