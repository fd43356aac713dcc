#include "platform/graphics/mesh_renderer.hpp"

#include <utility>

#include "platform/graphics/material.hpp"

namespace platform {

MeshRenderer::MeshRenderer(PrimitiveShape shape, std::shared_ptr<Material> material)
    : shape_(shape) {
  setMaterial(std::move(material));
}

void MeshRenderer::setShape(PrimitiveShape shape) {
  shape_ = shape;
  lookChanged();
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
  material_ = material ? std::move(material) : std::make_shared<Material>();
  lookChanged();
}

void MeshRenderer::setCastShadows(bool on) {
  castShadows_ = on;
  lookChanged();
}

RenderLook MeshRenderer::look() const {
  // The material's colour and pattern are copied by the render world, which notices the
  // material's changes by its version.
  MeshLook look;
  look.shape = shape_;
  look.castsShadows = castShadows_;
  look.material = material_;
  return look;
}

void MeshRenderer::lookChanged() {
  if (proxy_.isOpen())
    proxy_.update(look());
}

void MeshRenderer::onEnable() {
  proxy_.open(*this, look());
}

void MeshRenderer::onDisable() {
  proxy_.close();
}

}  // namespace platform
