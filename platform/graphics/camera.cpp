/*
 * Chooses cameras from the engine's component search and keeps each camera's lens values usable.
 * The two clip setters together keep the far plane at least kMinClipGap beyond the near one,
 * whichever is called first.
 */
#include "platform/graphics/camera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/graphics_settings.hpp"

namespace platform {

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
  // The stable sort keeps the search's order among equal depths.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
  return cameras;
}

float Camera::fieldOfView() const {
  if (!followsPlayerFieldOfView_)
    return fieldOfView_;
  return engine().system<GraphicsSettings>().playerFieldOfView();
}

// A value that is not a number (or infinite) would poison the projection; it is ignored.
void Camera::setFieldOfView(float degrees) {
  if (!std::isfinite(degrees))
    return;
  fieldOfView_ = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

void Camera::setNearClip(float distance) {
  if (!std::isfinite(distance))
    return;
  near_ = std::max(distance, kMinNearClip);
  // The far plane moves only when it must: from 1000, a near plane of 50 leaves it alone and one
  // of 2000 pushes it to 2000.01.
  far_ = std::max(far_, near_ + kMinClipGap);
}

void Camera::setFarClip(float distance) {
  if (!std::isfinite(distance))
    return;
  // Here the near plane wins: with it at 0.3, asking for 0.1 gives 0.31.
  far_ = std::max(distance, near_ + kMinClipGap);
}

}  // namespace platform
