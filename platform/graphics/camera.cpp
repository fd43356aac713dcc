/*
 * Holds a camera's lens settings, clip distances and draw order, and sends them to its render
 * proxy as a single look after each accepted change while the proxy is open. Static lookups choose
 * the main camera and order them all by depth. The setters keep the far plane at least kMinClipGap
 * beyond the near one.
 */
#include "platform/graphics/camera.hpp"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/graphics_settings.hpp"

namespace platform {

// The first camera with the main tag wins; with none tagged, the first one found stands in, and
// null means there are no cameras.
Camera* Camera::main(const Engine& engine) {
  const std::vector<Camera*> cameras = engine.findComponents<Camera>();
  for (Camera* c : cameras) {
    if (c->object().compareTag(kMainCameraTag))
      return c;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::allInDrawOrder(const Engine& engine) {
  std::vector<Camera*> cameras = engine.findComponents<Camera>();
  // A stable sort keeps cameras of equal depth in the order they were found.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
  return cameras;
}

float zoomedFieldOfView(float fieldOfView, float zoom) {
  if (!(zoom > 1.0f))
    return fieldOfView;
  // Zoom divides the tangent of the half angle, not the angle: 60 degrees at zoom 2 gives
  // atan(0.577 / 2), about 16.1, so about 32.2 degrees in full.
  const float half = glm::radians(fieldOfView) / 2.0f;
  return glm::degrees(2.0f * std::atan(std::tan(half) / zoom));
}

float Camera::fieldOfView() const {
  const float base = followsPlayerFieldOfView_
                         ? engine().system<GraphicsSettings>().playerFieldOfView()
                         : fieldOfView_;
  return zoomedFieldOfView(base, zoom_);
}

void Camera::setZoom(float magnification) {
  // A bad magnification is ignored rather than clamped, so the previous zoom stays; 1 restores the
  // plain view.
  if (!std::isfinite(magnification) || magnification < 1.0f || magnification == zoom_)
    return;
  zoom_ = magnification;
  lookChanged();
}

// A value that is not a number (or infinite) would poison the projection; it is ignored.
void Camera::setFieldOfView(float degrees) {
  if (!std::isfinite(degrees))
    return;
  fieldOfView_ = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
  lookChanged();
}

void Camera::setFollowsPlayerFieldOfView(bool on) {
  followsPlayerFieldOfView_ = on;
  lookChanged();
}

void Camera::setNearClip(float distance) {
  if (!std::isfinite(distance))
    return;
  near_ = std::max(distance, kMinNearClip);
  // Raising the near plane pushes the far one out when needed, whereas setFarClip never moves the
  // near plane.
  far_ = std::max(far_, near_ + kMinClipGap);
  lookChanged();
}

void Camera::setFarClip(float distance) {
  if (!std::isfinite(distance))
    return;
  far_ = std::max(distance, near_ + kMinClipGap);
  lookChanged();
}

void Camera::setClearColor(Color color) {
  clearColor_ = color;
  lookChanged();
}

void Camera::setDepth(float depth) {
  depth_ = depth;
  lookChanged();
}

RenderLook Camera::look() const {
  CameraLook look;
  look.ownFieldOfView = fieldOfView_;
  look.followsPlayerFieldOfView = followsPlayerFieldOfView_;
  look.zoom = zoom_;
  // Uses the camera's own angle even when it follows the player's setting; fieldOfView() is what
  // reads that setting.
  look.fieldOfView = zoomedFieldOfView(fieldOfView_, zoom_);
  look.nearClip = near_;
  look.farClip = far_;
  look.clearColor = clearColor_;
  look.depth = depth_;
  return look;
}

void Camera::lookChanged() {
  if (proxy_.isOpen())
    proxy_.update(look());
}

void Camera::onEnable() {
  proxy_.open(*this, look());
}

void Camera::onDisable() {
  proxy_.close();
}

}  // namespace platform
