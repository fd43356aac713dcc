#pragma once
// Settings shared by a whole branch of widgets: how opaque it is drawn, whether its widgets
// can be operated, and whether it takes pointer presses at all (when not, they fall through to
// whatever lies under it).

#include "platform/engine/component.hpp"
#include "platform/engine/fwd.hpp"
#include "platform/ui/fwd.hpp"

namespace platform {

class ControlGroup final : public Component {
 public:
  // Clamped to [0, 1]; multiplies with the groups above. It changes only how the branch looks:
  // a group at 0 still takes presses unless it is made untouchable.
  float alpha() const { return alpha_; }
  void setAlpha(float alpha);
  // Off: the branch's widgets still take presses (so nothing under them gets them), but none
  // of them answers.
  bool operable() const { return operable_; }
  void setOperable(bool on) { operable_ = on; }
  // Off: the branch takes no presses; they go to whatever lies under it.
  bool touchable() const { return touchable_; }
  void setTouchable(bool on) { touchable_ = on; }
  // On: the groups above this one no longer affect its branch.
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

 private:
  float alpha_ = 1.0f;
  bool operable_ = true;
  bool touchable_ = true;
  bool ignoreParentGroups_ = false;
};

// What the groups over a widget add up to.
struct GroupState {
  float alpha = 1.0f;
  bool operable = true;
  bool touchable = true;

  bool operator==(const GroupState&) const = default;
};

// `above` (the state of the parent) with the enabled groups on `object` itself applied.
GroupState applyGroups(GroupState above, const SceneObject& object);
// The state of the enabled groups on `object` and every ancestor, up to the first that ignores
// its parent groups.
GroupState groupStateOf(const SceneObject& object);

}  // namespace platform
