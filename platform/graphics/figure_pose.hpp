#pragma once
// A soldier figure that the front end draws on its object (feet at the origin, facing its forward
// axis) in a friend's or an enemy's uniform, posed by what it is doing. Two writers say what
// that is: its behaviour (the enemy AI sets the activity) and, where it has one, a figure's
// animator on its object or below it (its flags win while it is live). Nothing else needs to
// know either of them to draw the soldier. Seen through its proxy in the render world.

#include <optional>

#include "platform/engine/component.hpp"
#include "platform/graphics/figure_activity.hpp"
#include "platform/graphics/render_proxy_handle.hpp"

namespace platform {

class FigurePose : public Component {
 public:
  explicit FigurePose(FigureUniform uniform = FigureUniform::Friend) : uniform_(uniform) {}

  // What the figure is shown doing: its animator's activity while one poses it, else its
  // behaviour's.
  FigureActivity activity() const { return animated_.value_or(behaviour_); }
  // What its behaviour says it is doing.
  void setActivity(FigureActivity activity);
  // What a figure's animator says (see figureActivityFromFlags); nullopt when none poses it.
  void setAnimatedActivity(std::optional<FigureActivity> activity);

  // Game time at which the figure began what it now shows.
  double activitySince() const { return since_; }

  FigureUniform uniform() const { return uniform_; }
  void setUniform(FigureUniform uniform);

  // None while the figure is not live (disabled, or its object inactive).
  RenderProxyId renderProxy() const { return proxy_.id(); }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  RenderLook look() const;
  void lookChanged();
  void shownChanged(FigureActivity before);

  FigureUniform uniform_;
  FigureActivity behaviour_ = FigureActivity::Stand;
  std::optional<FigureActivity> animated_;
  double since_ = 0.0;
  RenderProxyHandle proxy_;
};

}  // namespace platform
