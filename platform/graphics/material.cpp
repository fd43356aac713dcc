/*
 * Keeps texture offsets by property name; reading one that was never set adds no entry.
 */
#include "platform/graphics/material.hpp"

namespace platform {

void Material::setTextureOffset(std::string_view property, Vec2 offset) {
  // Grows even when the offset is the same, so renderers copy again.
  ++version_;
  auto it = offsets_.find(property);
  if (it == offsets_.end()) {
    offsets_.emplace(std::string(property), offset);
  } else {
    it->second = offset;
  }
}

Vec2 Material::textureOffset(std::string_view property) const {
  auto it = offsets_.find(property);
  return it == offsets_.end() ? Vec2(0.0f) : it->second;
}

}  // namespace platform
