/*
 * Eases the camera towards the viewpoint in currentView by blending its world position and Euler
 * angles once per late update. onStart picks the first list entry and ChangePlayer swaps the
 * reference. Because each frame starts from where the camera is now, no glide state is kept, and a
 * switch halfway simply bends the path.
 */
#include "cinematics/camera_controller.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

namespace {

constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;

// The signed turn from `from` to `to`, the shorter way round, in (-180, 180].
float shorterTurn(float from, float to) {
  // Taking away whole turns leaves d in [0, 360), and anything past half a turn then goes the
  // other way. From 350 to 10, d is -340, becomes 20 and stays 20; from 10 to 350, d is 340 and
  // becomes -20.
  float d = to - from;
  d -= kFullTurn * std::floor(d / kFullTurn);
  return d > kHalfTurn ? d - kFullTurn : d;
}

}  // namespace

const platform::OperationTable& CameraController::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("ChangePlayer", &CameraController::ChangePlayer);
    return t;
  }();
  return table;
}

void CameraController::onStart() {
  if (playerViews.empty() || !playerViews.front()) {
    log().error("CameraController on '" + object().name() +
                "' has no first viewpoint; the camera stays where it is");
    return;
  }
  currentView = playerViews.front();
}

void CameraController::ChangePlayer(int playerToView) {
  if (playerToView < 0 || playerToView >= static_cast<int>(playerViews.size()) ||
      !playerViews[static_cast<std::size_t>(playerToView)]) {
    log().error("CameraController.playerViews has no viewpoint " + std::to_string(playerToView) +
                "; the camera keeps its view");
    return;
  }
  currentView = playerViews[static_cast<std::size_t>(playerToView)];
}

void CameraController::onLateUpdate() {
  const platform::SceneObject* view = currentView.get();
  if (view == nullptr)
    return;
  // The share applies to what is left, not to the whole way: speed 2 with a frame of 0.02 s closes
  // 4% of the remaining gap. The clamp keeps a long frame from overshooting and a negative speed
  // from backing away.
  const float k = time().deltaTime() * transitionSpeed;
  // A speed that is not a number holds the camera rather than spoiling its transform.
  const float t = std::isfinite(k) ? std::clamp(k, 0.0f, 1.0f) : 0.0f;
  platform::SceneObject& camera = object();
  const platform::Vec3 from = camera.position();
  const platform::Vec3 angles = camera.eulerAngles();
  const platform::Vec3 target = view->eulerAngles();
  platform::Vec3 turned;
  for (int axis = 0; axis < 3; ++axis)
    turned[axis] = angles[axis] + shorterTurn(angles[axis], target[axis]) * t;
  camera.setPosition(from + (view->position() - from) * t);
  camera.setEulerAngles(turned);
}

}  // namespace game
