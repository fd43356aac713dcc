/*
 * Folds the groups along a widget's ancestry into one state: groupStateOf() climbs to the root,
 * then runs applyGroups() from there down to the object.
 */
#include "platform/ui/control_group.hpp"

#include <algorithm>
#include <vector>

#include "platform/engine/scene_object.hpp"

namespace platform {

void ControlGroup::setAlpha(float alpha) {
  // The negated test also sends NaN to 0; std::min would let it through.
  alpha_ = !(alpha > 0.0f) ? 0.0f : std::min(alpha, 1.0f);
}

GroupState applyGroups(GroupState above, const SceneObject& object) {
  // Walked for every widget of a screen: the object's components are looked through in place.
  GroupState state = above;
  // Resetting in a pass of its own keeps an ignoring group from wiping out a sibling's settings.
  object.forEachComponent<ControlGroup>([&](const ControlGroup& g) {
    if (g.enabled() && g.ignoreParentGroups())
      state = GroupState{};
  });
  object.forEachComponent<ControlGroup>([&](const ControlGroup& g) {
    if (!g.enabled())
      return;
    state.alpha *= g.alpha();
    state.operable = state.operable && g.operable();
    state.touchable = state.touchable && g.touchable();
  });
  return state;
}

GroupState groupStateOf(const SceneObject& object) {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = &object; o; o = o->parent())
    chain.push_back(o);
  GroupState state;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    state = applyGroups(state, **it);
  return state;
}

}  // namespace platform
