#pragma once
// Guards written once: a per-scene value that is missing or out of range is one fixed line in
// the log and a null the caller steps over, never a crash. The line is the caller's, the same
// every time, so tests and players can rely on it.
//
//   if (auto* text = platform::required(KillText, log(), "GameManager.KillText is not set; ..."))
//     text->setText(count);
//   if (auto* layout = platform::entryAt(levels, level - 1, log(), "... has no layout for ..."))
//     layout->setActive(true);

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/log.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

// The target of a reference the scene must have set, or null after `line`.
template <class T>
T* required(const Ref<T>& ref, Log& log, std::string_view line) {
  T* target = ref.get();
  if (!target)
    log.error(line);
  return target;
}

// Entry `index` of a per-scene list, or null after `line` when the index is out of range. For a
// list of references, the target, or null after `line` when that entry is empty or gone too.
template <class T>
const T* entryAt(const std::vector<T>& list, long long index, Log& log, std::string_view line) {
  if (index < 0 || index >= static_cast<long long>(list.size())) {
    log.error(line);
    return nullptr;
  }
  return &list[static_cast<std::size_t>(index)];
}
template <class T>
T* entryAt(const std::vector<Ref<T>>& list, long long index, Log& log, std::string_view line) {
  T* target = index < 0 || index >= static_cast<long long>(list.size())
                  ? nullptr
                  : list[static_cast<std::size_t>(index)].get();
  if (!target)
    log.error(line);
  return target;
}

}  // namespace platform
