#pragma once
// Draws its object as a primitive shape with a material. The material is shared: renderers given
// the same material change together. Seen through its proxy in the render world.

#include <cstdint>
#include <memory>

#include "platform/engine/component.hpp"
#include "platform/graphics/render_proxy_handle.hpp"

namespace platform {

class Material;

enum class PrimitiveShape : std::uint8_t { Box, Sphere, Capsule, Cylinder, Plane };

class MeshRenderer : public Component {
 public:
  explicit MeshRenderer(PrimitiveShape shape = PrimitiveShape::Box,
                        std::shared_ptr<Material> material = nullptr);

  PrimitiveShape shape() const { return shape_; }
  void setShape(PrimitiveShape shape);

  // Never null, so game code can change a renderer's look without checking first.
  const std::shared_ptr<Material>& material() const { return material_; }
  // Null gives this renderer a fresh white material of its own.
  void setMaterial(std::shared_ptr<Material> material);

  bool castShadows() const { return castShadows_; }
  void setCastShadows(bool on);

  // None while the renderer is not live (disabled, or its object inactive).
  RenderProxyId renderProxy() const { return proxy_.id(); }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  RenderLook look() const;
  void lookChanged();

  PrimitiveShape shape_;
  std::shared_ptr<Material> material_;
  bool castShadows_ = true;
  RenderProxyHandle proxy_;
};

}  // namespace platform
