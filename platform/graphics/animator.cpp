/*
 * Keeps named flags in a list searched from the front, which preserves declaration order. Setting
 * and reading both look names up through indexOf(), and a miss goes to reportUnknown().
 */
#include "platform/graphics/animator.hpp"

#include <utility>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

Animator::Animator(const std::vector<std::string>& boolParameters) {
  for (const auto& name : boolParameters)
    declareBool(name);
}

void Animator::declareBool(std::string name, bool initial) {
  // Keeps names unique, so the first match in indexOf() is the only one; a repeat in the
  // constructor's list is dropped here too.
  if (hasParameter(name))
    return;
  parameters_.emplace_back(std::move(name), initial);
}

std::size_t Animator::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].first == name)
      return i;
  }
  return kNotFound;
}

bool Animator::hasParameter(std::string_view name) const {
  return indexOf(name) != kNotFound;
}

void Animator::setBool(std::string_view name, bool value) {
  const std::size_t i = indexOf(name);
  if (i == kNotFound) {
    reportUnknown(name);
    return;
  }
  parameters_[i].second = value;
}

bool Animator::getBool(std::string_view name) const {
  const std::size_t i = indexOf(name);
  if (i == kNotFound) {
    reportUnknown(name);
    return false;
  }
  return parameters_[i].second;
}

void Animator::reportUnknown(std::string_view name) const {
  // emplace() gives false in `second` when the name was already reported; the set is mutable so
  // the const getBool() can record misses.
  if (!reported_.emplace(name).second)
    return;
  log().error("Animator of '" + object().name() + "' has no parameter '" + std::string(name) + "'");
}

}  // namespace platform
