#pragma once
// The low-poly props the scenes are made of: painted boxes, an agent figure and the helicopter
// (the gameplay scene's intro and story, the roster's line of soldiers).

#include <memory>
#include <string>

#include "platform/engine/color.hpp"
#include "platform/engine/fwd.hpp"
#include "platform/engine/math.hpp"

namespace platform {
class Material;
}

namespace scenes {

std::shared_ptr<platform::Material> paint(std::string name, platform::Color color);

// A box child of `parent` at local `at`, scaled to `size`.
platform::SceneObject& block(platform::SceneObject& parent, std::string name, platform::Vec3 at,
                             platform::Vec3 size,
                             const std::shared_ptr<platform::Material>& material);

// An agent standing or seated: legs, torso and head, in the suit's colour; origin at the feet.
platform::SceneObject& figure(platform::SceneObject& parent, std::string name,
                              platform::Color suit);

// The helicopter's cabin, nose, tail, rotor and skids on `root` (origin at the skids).
platform::SceneObject& helicopter(platform::SceneObject& root);

}  // namespace scenes
