/*
 * Each frame compares the rounded-up health with the last number drawn, and touches the bar and
 * text only when it differs.
 */
#include "scenes/gameplay/health_display.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/kit/player_health.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace scenes {

void HealthDisplay::onUpdate() {
  if (!health || !bar || !figure)
    return;
  const float max = health->maxHealth();
  const float share = max > 0.0f ? std::clamp(health->health() / max, 0.0f, 1.0f) : 0.0f;
  // Rounding up shows 0.4 health as 1, so 0 appears only when none is left.
  const int points = static_cast<int>(std::ceil(std::max(health->health(), 0.0f)));
  if (points == shown_)
    return;
  shown_ = points;
  bar->setFillAmount(share);
  figure->setText("HEALTH " + std::to_string(points));
}

}  // namespace scenes
