#pragma once
// The navigation of one run: the mesh baked from the loaded level, and the crowd that walks
// every NavAgent on it. An engine system stepped with physics (50 Hz of game time), so walking
// is the same at any frame rate and time scale and stops while the game is paused.
//
// The mesh is baked by a NavMeshSurface when its scene starts, or on request; if agents need one
// and none was baked, the first physics step bakes one with the default settings, and bakes again
// after each scene load.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ai/nav_settings.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/system_order.hpp"

class dtCrowd;

namespace platform {

class NavAgent;
class NavMesh;
struct NavPath;

class Navigation final : public EngineSystem {
 public:
  static constexpr int kHookOrder = system_order::kNavigation;

  explicit Navigation(Engine& engine);
  ~Navigation() override;
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  // Bakes the mesh now from the static colliders of the loaded scenes and puts every agent on
  // it. False (with an error line) when nothing walkable came out; the old mesh is then gone.
  bool bake(const NavBakeSettings& settings = {});
  // Forgets the mesh (its level is going away); agents stand still until the next bake.
  void invalidate();
  const NavMesh* navMesh() const { return mesh_.get(); }
  // The walk between two points on the current mesh; empty without a mesh.
  NavPath findPath(Vec3 from, Vec3 to) const;

  std::size_t agentCount() const;

  void physicsStep(double dt) override;

 private:
  friend class NavAgent;
  void join(NavAgent& agent);
  void leave(NavAgent& agent);
  void rebuildCrowd(int capacity);
  void place(NavAgent& agent);
  void sendRequest(NavAgent& agent);
  void writeBack(NavAgent& agent);
  void chooseAvoidance();
  std::pair<int, std::size_t> sceneSignature() const;

  Engine& engine_;
  NavBakeSettings settings_;
  std::unique_ptr<NavMesh> mesh_;
  dtCrowd* crowd_ = nullptr;
  int capacity_ = 0;
  bool autoBakeTried_ = false;
  bool autoBaked_ = false;  // the mesh was baked by a physics step, not asked for
  std::pair<int, std::size_t> bakedScenes_{0, 0};  // active scene and scene count at the bake
  std::vector<Ref<NavAgent>> agents_;              // every enabled agent, in the order they joined
  std::vector<float> distances_;                   // kept from step to step: no allocation
};

}  // namespace platform
