/*
 * Sizes the silence first, then fits the block on top of it.
 */
#include "app/sound_cushion.hpp"

#include <algorithm>

namespace app {

CushionPlan planCushion(std::size_t queued, std::size_t block, int rate) {
  const auto ms = [rate](int m) {
    return static_cast<std::size_t>(rate) * static_cast<std::size_t>(m) / 1000;
  };
  CushionPlan plan;
  if (queued < ms(50))
    plan.silenceBefore = ms(75) - queued;
  // At rate 48000 with 1200 queued, silence is 3600 - 1200 = 2400, leaving room for 4800 - 3600 =
  // 1200 of the block.
  const std::size_t after = queued + plan.silenceBefore;
  plan.keep = after >= ms(100) ? 0 : std::min(block, ms(100) - after);
  return plan;
}

}  // namespace app
