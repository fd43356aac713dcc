#pragma once
// How a surface looks: a colour with alpha, a texture and per-property texture offsets. Held by
// std::shared_ptr, so one change reaches every renderer that uses the material.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/color.hpp"
#include "platform/engine/math.hpp"

namespace platform {

class Material {
 public:
  // The texture property most materials draw with.
  static constexpr std::string_view kMainTexture = "_MainTex";

  Material() = default;
  explicit Material(std::string name, Color color = kColorWhite, std::string texture = {})
      : name_(std::move(name)), color_(color), texture_(std::move(texture)) {}

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  Color color() const { return color_; }
  void setColor(Color color) {
    color_ = color;
    ++version_;
  }

  // Name of the main texture's image; empty draws the colour alone.
  const std::string& texture() const { return texture_; }
  void setTexture(std::string texture) {
    texture_ = std::move(texture);
    ++version_;
  }

  // Offsets of texture properties by name ("_MainTex", "_BumpMap", ...); zero for a property
  // that was never offset, so scrolling code needs no set-up.
  void setTextureOffset(std::string_view property, Vec2 offset);
  Vec2 textureOffset(std::string_view property) const;
  // Every property with an offset, by name, for the front end.
  const std::map<std::string, Vec2, std::less<>>& textureOffsets() const { return offsets_; }

  // Grows with every change to how the material looks, so a renderer that keeps the version it
  // copied knows when to copy again (one material is shared by many renderers, and tells none).
  std::uint64_t version() const { return version_; }

 private:
  std::string name_;
  Color color_ = kColorWhite;
  std::string texture_;
  std::map<std::string, Vec2, std::less<>> offsets_;
  std::uint64_t version_ = 0;
};

}  // namespace platform
