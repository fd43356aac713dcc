#include "platform/graphics/figure_pose.hpp"

#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/graphics/figure_flags.hpp"

namespace platform {

void FigurePose::setActivity(FigureActivity activity) {
  if (activity == behaviour_)
    return;
  const FigureActivity before = this->activity();
  behaviour_ = activity;
  shownChanged(before);
}

void FigurePose::setAnimatedActivity(std::optional<FigureActivity> activity) {
  if (activity == animated_)
    return;
  const FigureActivity before = this->activity();
  animated_ = activity;
  shownChanged(before);
}

void FigurePose::shownChanged(FigureActivity before) {
  // What the figure shows began now: a fall to the ground is drawn over its own time from here.
  if (activity() != before)
    since_ = time().time();
  lookChanged();
}

void FigurePose::setUniform(FigureUniform uniform) {
  uniform_ = uniform;
  lookChanged();
}

RenderLook FigurePose::look() const {
  return FigureLook{activity(), uniform_, since_};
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
