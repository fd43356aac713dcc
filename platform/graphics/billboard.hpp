#pragma once
// A flat flash of light that always faces the camera (a gun's muzzle flash), drawn by the front
// end at its object's place. Game code flashes it for a moment: it shows from then until the time
// is up, on game time, so a pause holds it where it is. Nothing is drawn while it is not live or
// not flashing. Seen through its proxy in the render world.

#include "platform/engine/color.hpp"
#include "platform/engine/component.hpp"
#include "platform/graphics/render_proxy_handle.hpp"

namespace platform {

class Billboard : public Component {
 public:
  Billboard() = default;

  Color color() const { return color_; }
  void setColor(Color color);
  // Metres across; kept finite and never negative.
  float size() const { return size_; }
  void setSize(float metres);

  // Shows it for `seconds` of game time from now, starting a flash under way over. A billboard
  // that is not live cannot be seen, so it cannot flash: the call is ignored. Seconds that are
  // not a positive number show nothing.
  void flash(double seconds);
  // Whether it shows at the current game time.
  bool shown() const;
  // Game time of the last flash and of its end.
  double shownFrom() const { return shownFrom_; }
  double shownUntil() const { return shownUntil_; }

  // None while the billboard is not live (disabled, or its object inactive).
  RenderProxyId renderProxy() const { return proxy_.id(); }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  RenderLook look() const;
  void lookChanged();

  Color color_{1.0f, 0.8f, 0.45f, 1.0f};
  float size_ = 0.3f;
  double shownFrom_ = 0.0;
  double shownUntil_ = 0.0;
  RenderProxyHandle proxy_;
};

}  // namespace platform
