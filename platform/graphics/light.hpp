#pragma once
// A light: directional (the sun, along its object's forward axis) or point (from its object's
// position, out to a range), with colour, intensity and whether it casts shadows. Seen through
// its proxy in the render world.

#include <cstdint>

#include "platform/engine/color.hpp"
#include "platform/engine/component.hpp"
#include "platform/graphics/render_proxy_handle.hpp"

namespace platform {

enum class LightKind : std::uint8_t { Directional, Point };

class Light : public Component {
 public:
  explicit Light(LightKind kind = LightKind::Directional) : kind_(kind) {}

  LightKind kind() const { return kind_; }
  void setKind(LightKind kind);

  Color color() const { return color_; }
  void setColor(Color color);

  // Never negative: a negative light would darken what it touches.
  float intensity() const { return intensity_; }
  void setIntensity(float intensity);

  // How far a point light reaches; never negative. Directional lights ignore it.
  float range() const { return range_; }
  void setRange(float range);

  bool castsShadows() const { return castsShadows_; }
  void setCastsShadows(bool on);

  // None while the light is not live (disabled, or its object inactive).
  RenderProxyId renderProxy() const { return proxy_.id(); }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  RenderLook look() const;
  void lookChanged();

  LightKind kind_;
  Color color_ = kColorWhite;
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  bool castsShadows_ = false;
  RenderProxyHandle proxy_;
};

}  // namespace platform
