#pragma once
// A template builds an object tree: the engine makes the root (named after the template) and
// `build` fills it with components and children. Unset templates have no build function.

#include <functional>
#include <string>

namespace platform {

class SceneObject;

struct Template {
  std::string name;
  std::function<void(SceneObject& root)> build;
};

}  // namespace platform
