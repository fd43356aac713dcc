#pragma once
// The low-poly props the scenes are made of: painted boxes, an agent figure standing or seated
// and the helicopter, one solid hull with its cabin at a person's scale (the gameplay scene's
// intro and story, the roster's line of soldiers).

#include <array>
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

// The pieces of a figure that wear its suit (a character's uniform is put on these).
inline constexpr std::array<const char*, 6> kClothParts = {"Legs",    "LegRight", "Torso",
                                                           "ArmLeft", "ArmRight", "Shins"};

// An agent standing: legs, boots, torso, arms, head and helmet, in the suit's colour; origin at
// the feet, facing +z, 1.8 m tall.
platform::SceneObject& figure(platform::SceneObject& parent, std::string name,
                              platform::Color suit);
// The same agent seated, thighs forward and hands on the knees, a pack on the back; origin on
// the floor under the hips, facing +z, the seat 0.45 m up.
platform::SceneObject& seatedFigure(platform::SceneObject& parent, std::string name,
                                    platform::Color suit);

// Where the seated jumpers sit in the helicopter, on the bench along its left side facing the
// door: the chosen one first.
inline constexpr std::array<platform::Vec3, 3> kCabinSeats = {
    {{-0.95f, 0.35f, -0.3f}, {-0.95f, 0.35f, -1.3f}, {-0.95f, 0.35f, 0.7f}}};
inline constexpr float kSeatedYaw = 90.0f;

// The helicopter on `root` (origin at the skids, nose to +z): a hull of floor, roof, walls and
// nose that is closed seen from inside and out, a bench along the left wall, the door opening on
// the right, the tail, rotor and skids.
platform::SceneObject& helicopter(platform::SceneObject& root);
// Its sliding door, hidden: in a rail at the opening, so it slides out (+x) by a hand's breadth
// and then back along the hull (-z) to open.
platform::SceneObject& helicopterDoor(platform::SceneObject& helicopter);

}  // namespace scenes
