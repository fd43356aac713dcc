#pragma once
// What a raycast asks for (which colliders count) and what it finds.

#include <cstdint>
#include <string>

#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class Collider;
class SceneObject;

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

struct RaycastFilter {
  // Bit n lets through colliders whose object is on layer n (SceneObject::layer()).
  std::uint32_t layerMask = kAllLayers;
  // When not empty, only colliders whose object has this tag are hit.
  std::string tag;
  // Trigger volumes are see-through for rays unless asked for.
  bool includeTriggers = false;
};

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // of the surface hit, unit length
  float distance = 0.0f;
  Ref<Collider> collider;
  Ref<SceneObject> object;
};

}  // namespace platform
