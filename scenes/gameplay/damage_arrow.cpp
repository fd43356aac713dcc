#include "scenes/gameplay/damage_arrow.hpp"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/combat/combat_events.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/layout_rect.hpp"

namespace scenes {

namespace {

// A harm whose source stands closer than this across the ground has no direction to show.
constexpr float kNoDirection = 0.5f;
// The chevron: the tip out on the ring, each pair of pieces a step in and a few degrees aside.
constexpr float kStepIn = 16.0f;
constexpr float kStepAside = 4.5f;

}  // namespace

platform::Vec2 onRing(platform::Vec2 centre, float distance, float bearingDegrees) {
  const float b = glm::radians(bearingDegrees);
  return centre + distance * platform::Vec2(std::sin(b), std::cos(b));
}

void DamageArrow::onEnable() {
  connect(engine().system<platform::CombatEvents>().playerHurt, &DamageArrow::hurt);
}

void DamageArrow::hurt(const platform::PlayerHurt& harm) {
  const platform::Vec3 d = harm.from - harm.at;
  if (std::hypot(d.x, d.z) < kNoDirection)
    return;
  from_ = harm.from;
  until_ = time().time() + holdSeconds;
  setShown(true);
  place();
}

float DamageArrow::bearing() const {
  if (!player)
    return 0.0f;
  const platform::Vec3 d = from_ - player->position();
  const float towards = glm::degrees(std::atan2(d.x, d.z));
  float b = platform::wrapDegrees(towards - player->eulerAngles().y);
  return b >= 180.0f ? b - 360.0f : b;
}

platform::Vec2 DamageArrow::tip() const {
  return onRing(centre, radius + kStepIn, bearing());
}

void DamageArrow::place() {
  const float b = bearing();
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    platform::LayoutRect* piece = pieces[k].get();
    if (piece == nullptr)
      continue;
    // 0 is the tip; 1 and 2 the first pair, 3 and 4 the next.
    const auto step = static_cast<float>((k + 1) / 2);
    const float side = k == 0 ? 0.0f : (k % 2 == 1 ? -1.0f : 1.0f);
    const platform::Vec2 at =
        onRing(centre, radius + kStepIn * (1.0f - step), b + side * kStepAside * step);
    // Placed by its middle: its pivot is the rect's centre.
    piece->setPivot({0.5f, 0.5f});
    piece->setAnchoredPosition(at);
  }
}

void DamageArrow::setShown(bool on) {
  showing_ = on;
  if (arrow)
    arrow->setActive(on);
}

void DamageArrow::onUpdate() {
  if (!showing_)
    return;
  if (time().time() >= until_) {
    setShown(false);
    return;
  }
  place();
}

}  // namespace scenes
