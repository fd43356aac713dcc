#pragma once
// One visible thing as the render world holds it: its id, its kind's look, and where it is (its
// object's pose in the world, brought up to date when the world is refreshed). Plain data, read
// by front ends and tests; the component it stands for writes it through its RenderProxyHandle.

#include <cstdint>
#include <variant>

#include "platform/engine/math.hpp"
#include "platform/graphics/render_look.hpp"
#include "platform/graphics/render_proxy_id.hpp"

namespace platform {

struct RenderProxy {
  RenderProxyId id;
  std::uint64_t order = 0;   // its component's (Component::order): proxies are listed by it
  std::uint64_t object = 0;  // its object's serial: tells which proxies share an object
  Mat4 model{1.0f};          // the object's local-to-world matrix
  Vec3 position{0.0f};       // in the world
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  RenderLook look;

  RenderKind kind() const { return kindOf(look); }
  Vec3 forward() const { return rotation * kVecForward; }
  // The look of a proxy known to be of that kind.
  const MeshLook& mesh() const { return std::get<MeshLook>(look); }
  const TerrainLook& terrain() const { return std::get<TerrainLook>(look); }
  const LightLook& light() const { return std::get<LightLook>(look); }
  const CameraLook& camera() const { return std::get<CameraLook>(look); }
  const AirLook& air() const { return std::get<AirLook>(look); }
  const ParticlesLook& particles() const { return std::get<ParticlesLook>(look); }
  const FigureLook& figure() const { return std::get<FigureLook>(look); }
  const BillboardLook& billboard() const { return std::get<BillboardLook>(look); }
};

}  // namespace platform
