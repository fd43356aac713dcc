#include "platform/graphics/figure_pose.hpp"

#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/graphics/figure_flags.hpp"

namespace platform {

void FigurePose::setActivity(FigureActivity activity) {
  if (activity == behaviour_)
    return;
  behaviour_ = activity;
  lookChanged();
}

void FigurePose::setAnimatedActivity(std::optional<FigureActivity> activity) {
  if (activity == animated_)
    return;
  animated_ = activity;
  lookChanged();
}

void FigurePose::setUniform(FigureUniform uniform) {
  uniform_ = uniform;
  lookChanged();
}

RenderLook FigurePose::look() const {
  return FigureLook{activity(), uniform_};
}

void FigurePose::lookChanged() {
  if (proxy_.isOpen())
    proxy_.update(look());
}

void FigurePose::onEnable() {
  // An animator that was there first has told no pose yet: ask it.
  const auto* animator = object().getComponentInChildren<Animator>();
  if (animator && animator->isActiveAndEnabled())
    animated_ = figureActivityFromFlags(animator->parameters());
  proxy_.open(*this, look());
}

void FigurePose::onDisable() {
  proxy_.close();
}

}  // namespace platform
