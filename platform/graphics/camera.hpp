#pragma once
// A view into the scene: perspective field of view, clip planes, the colour the view is cleared
// to, and a depth that orders cameras (higher depth draws later, on top). Seen through its proxy
// in the render world.

#include <string_view>
#include <vector>

#include "platform/engine/color.hpp"
#include "platform/engine/component.hpp"
#include "platform/graphics/render_proxy_handle.hpp"

namespace platform {

class Engine;

class Camera : public Component {
 public:
  // The tag that marks the camera the game looks through.
  static constexpr std::string_view kMainCameraTag = "MainCamera";
  static constexpr float kMinFieldOfView = 1.0f;
  static constexpr float kMaxFieldOfView = 179.0f;
  // Keeps the projection invertible however the values arrive.
  static constexpr float kMinNearClip = 0.01f;
  static constexpr float kMinClipGap = 0.01f;

  // The enabled camera on an active object tagged "MainCamera", else the first enabled camera
  // on an active object (earliest created), else null.
  static Camera* main(const Engine& engine);
  // Enabled cameras on active objects, by ascending depth; equal depths keep creation order.
  static std::vector<Camera*> allInDrawOrder(const Engine& engine);

  // Values that are not finite numbers are ignored by the setters below.
  // Vertical, in degrees, kept within [1, 179]. A camera that follows the player's field of view
  // reports the player's choice (GraphicsSettings) and keeps its own value for when it stops;
  // either is narrowed by the zoom.
  float fieldOfView() const;
  void setFieldOfView(float degrees);
  float ownFieldOfView() const { return fieldOfView_; }

  // Magnification, at least 1 (aiming down a gun's sights, a scope): the field of view in use
  // narrows so that things look `zoom` times larger. Values below 1 or not finite are ignored.
  float zoom() const { return zoom_; }
  void setZoom(float magnification);

  // On for the camera the player looks through in play, so the field of view they chose in the
  // settings reaches it in every scene; off (the default) for framed shots such as cutscenes.
  bool followsPlayerFieldOfView() const { return followsPlayerFieldOfView_; }
  void setFollowsPlayerFieldOfView(bool on);

  // The near plane stays at least 0.01 and the far plane beyond it; when a new near plane
  // passes the far one, the far plane moves out with it.
  float nearClip() const { return near_; }
  float farClip() const { return far_; }
  void setNearClip(float distance);
  void setFarClip(float distance);

  Color clearColor() const { return clearColor_; }
  void setClearColor(Color color);

  float depth() const { return depth_; }
  void setDepth(float depth);

  // None while the camera is not live (disabled, or its object inactive).
  RenderProxyId renderProxy() const { return proxy_.id(); }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  RenderLook look() const;
  void lookChanged();

  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Color clearColor_ = kColorBlack;
  float depth_ = 0.0f;
  bool followsPlayerFieldOfView_ = false;
  float zoom_ = 1.0f;
  RenderProxyHandle proxy_;
};

// The vertical field of view of a view `fieldOfView` degrees wide magnified `zoom` times.
float zoomedFieldOfView(float fieldOfView, float zoom);

}  // namespace platform
