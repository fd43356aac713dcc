#pragma once
// Handles to scene objects and components that read empty once their target is destroyed,
// so a reference kept across frames can never dangle.

#include <cstdint>
#include <type_traits>

namespace platform {

namespace detail {
// Shared between a target and every handle to it; outlives the target while handles remain.
// Single-threaded by design: the whole engine runs on the main thread.
struct LifeToken {
  std::uint32_t refs = 1;
  bool alive = true;
};
inline LifeToken* acquire(LifeToken* t) {
  if (t)
    ++t->refs;
  return t;
}
inline void release(LifeToken* t) {
  if (t && --t->refs == 0)
    delete t;
}
}  // namespace detail

// Base of everything a Ref can point at.
class Tracked {
 public:
  Tracked() : token_(new detail::LifeToken) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() {
    token_->alive = false;
    detail::release(token_);
  }
  detail::LifeToken* lifeToken() const { return token_; }

 protected:
  // Called when the engine removes the target, just before it is freed.
  void markDead() { token_->alive = false; }

 private:
  detail::LifeToken* token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), token_(target ? detail::acquire(target->lifeToken()) : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}
  Ref(const Ref& o) : ptr_(o.ptr_), token_(detail::acquire(o.token_)) {}
  Ref(Ref&& o) noexcept : ptr_(o.ptr_), token_(o.token_) {
    o.ptr_ = nullptr;
    o.token_ = nullptr;
  }
  Ref& operator=(Ref o) noexcept {
    std::swap(ptr_, o.ptr_);
    std::swap(token_, o.token_);
    return *this;
  }
  ~Ref() { detail::release(token_); }

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  detail::LifeToken* token_ = nullptr;
};

}  // namespace platform
