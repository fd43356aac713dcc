#pragma once
// The enemies of one mode: the templates they are made from and the points they start at.

#include <vector>

#include "platform/engine/ref.hpp"
#include "platform/engine/template.hpp"

namespace game {

struct EneimesGroup {
  std::vector<platform::Template> EnemesTemplateObjects;
  // Compared by name: two points of the same name are the same point.
  std::vector<platform::Ref<platform::SceneObject>> EnemiesInstantiateObjPoint;
};

}  // namespace game
