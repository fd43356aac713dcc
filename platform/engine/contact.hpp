#pragma once
// What a trigger or collision event tells each side about the other.

#include <string>

#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class Component;
class SceneObject;

struct Contact {
  Ref<Component> collider;  // the other side's collider
  Ref<SceneObject> object;  // the object that carries it
  std::string tag;          // that object's tag
  Vec3 point{0.0f};         // a contact point in world space (collisions)
  Vec3 normal{0.0f};        // pointing from the other side toward this one (collisions)
  Vec3 relativeVelocity{0.0f};
};

}  // namespace platform
