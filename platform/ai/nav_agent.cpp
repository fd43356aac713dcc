/*
 * Stores what the owner asks of a walker and marks it with requestPending_ or paramsDirty_;
 * nothing here moves the object. Navigation is joined on enable and left on disable, and as a
 * friend it can reach those marks.
 */
#include "platform/ai/nav_agent.hpp"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/ai/navigation.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

namespace {
// A new destination closer than this to the old one is not worth a new path search.
constexpr float kRetargetDistance = 0.25f;
}  // namespace

void NavAgent::setSpeed(float metresPerSecond) {
  const float s = std::max(metresPerSecond, 0.0f);
  if (s == speed_)
    return;
  speed_ = s;
  paramsDirty_ = true;
}

void NavAgent::setDestination(Vec3 target) {
  // Lets callers repeat a destination every step. The comparison is with the last accepted target,
  // so slow drift adds up until it passes 0.25 metres.
  if (hasDestination_ && glm::distance(target, destination_) < kRetargetDistance)
    return;
  destination_ = target;
  hasDestination_ = true;
  requestPending_ = true;
}

void NavAgent::stop() {
  if (!hasDestination_ && !requestPending_)
    return;
  hasDestination_ = false;
  requestPending_ = true;
}

bool NavAgent::arrived(float tolerance) const {
  if (!hasDestination_)
    return false;
  const Vec3 d = object().position() - destination_;
  // Height is ignored, and squares are compared to avoid a root.
  return d.x * d.x + d.z * d.z <= tolerance * tolerance;
}

void NavAgent::onEnable() {
  navigation_ = &engine().system<Navigation>();
  navigation_->join(*this);
}

void NavAgent::onDisable() {
  if (navigation_)
    navigation_->leave(*this);
  navigation_ = nullptr;
  velocity_ = kVecZero;
}

}  // namespace platform
