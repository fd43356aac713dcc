/*
 * Keeps a list of named flags and, while live, hands the whole list to the FigurePose on its
 * object or above whenever a flag is added or changes. Enabling sends the flags as they stand, so
 * changes made while it was off take effect then; disabling sends nullopt instead. Lookups of
 * undeclared names end in one shared error path.
 */
#include "platform/graphics/animator.hpp"

#include <utility>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/figure_flags.hpp"
#include "platform/graphics/figure_pose.hpp"

namespace platform {

Animator::Animator(const std::vector<std::string>& boolParameters) {
  for (const auto& name : boolParameters)
    declareBool(name);
}

void Animator::declareBool(std::string name, bool initial) {
  if (hasParameter(name))
    return;
  parameters_.emplace_back(std::move(name), initial);
  if (isActiveAndEnabled())
    poseFigure(true);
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
  // An unchanged value stops here, so setting the same flag every frame does not pose the figure
  // again.
  if (parameters_[i].second == value)
    return;
  parameters_[i].second = value;
  if (isActiveAndEnabled())
    poseFigure(true);
}

bool Animator::getBool(std::string_view name) const {
  const std::size_t i = indexOf(name);
  if (i == kNotFound) {
    reportUnknown(name);
    return false;
  }
  return parameters_[i].second;
}

void Animator::onEnable() {
  poseFigure(true);
}

void Animator::onDisable() {
  poseFigure(false);
}

void Animator::poseFigure(bool live) const {
  // Once it is not live the animator poses nothing: its figure shows what its behaviour says.
  if (FigurePose* pose = object().getComponentInParent<FigurePose>())
    pose->setAnimatedActivity(live ? figureActivityFromFlags(parameters_) : std::nullopt);
}

void Animator::reportUnknown(std::string_view name) const {
  // The insert succeeds only for a name not seen before, so later misses return before logging;
  // setBool and getBool share this set.
  if (!reported_.emplace(name).second)
    return;
  log().error("Animator of '" + object().name() + "' has no parameter '" + std::string(name) + "'");
}

}  // namespace platform
