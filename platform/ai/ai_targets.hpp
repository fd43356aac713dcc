#pragma once
// Who the enemies fight: the player, found by its tag once per physics step for all of them,
// with the point of its body that they look and aim at; and whether they may fire at it now.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class Component;
class SceneObject;
class Damageable;

class AiTargets final : public EngineSystem {
 public:
  explicit AiTargets(Engine& engine) : engine_(engine) {}

  std::string playerTag = "Player";

  // The active object tagged as the player, or null.
  SceneObject* player();
  // The player's body, if it takes damage.
  Damageable* playerBody();
  // The middle of the player's first collider (its object's position when it has none).
  Vec3 aimPoint();

  // A holder keeps every enemy's fire held while it is alive, enabled and on an active object
  // (a moment the player must not be shot in: the first seconds of control, a tutorial line).
  // The enemies still see, chase and take aim; their reaction starts once the fire is free. A
  // holder is kept by handle, so one that is destroyed lets go by itself; holding twice is once.
  void holdFire(Component& holder);
  void releaseFire(const Component& holder);
  bool fireHeld();

  void physicsStep(double) override { ++step_; }

 private:
  void refresh();

  Engine& engine_;
  std::uint64_t step_ = 0;
  std::uint64_t seenStep_ = ~std::uint64_t{0};
  std::uint64_t seenFrame_ = ~std::uint64_t{0};
  Ref<SceneObject> player_;
  std::vector<Ref<Component>> fireHolders_;
};

}  // namespace platform
