/*
 * Routes the constructor and the setter through one null check, which is what keeps material_
 * non-null from construction on.
 */
#include "platform/graphics/mesh_renderer.hpp"

#include <utility>

#include "platform/graphics/material.hpp"

namespace platform {

MeshRenderer::MeshRenderer(PrimitiveShape shape, std::shared_ptr<Material> material)
    : shape_(shape) {
  setMaterial(std::move(material));
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
  material_ = material ? std::move(material) : std::make_shared<Material>();
}

}  // namespace platform
