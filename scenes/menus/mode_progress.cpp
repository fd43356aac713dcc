/*
 * Turns each mode's saved mission count into the words on its card, rewriting a text only when its
 * number changes.
 */
#include "scenes/menus/mode_progress.hpp"

#include <algorithm>
#include <string>

#include "core/game_modes.hpp"
#include "core/nyx_save_data.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/content_sizes.hpp"

namespace scenes {

std::string progressText(int won, int total) {
  return std::to_string(won) + " OF " + std::to_string(total) + " WON";
}

void ModeProgress::onLateUpdate() {
  auto& record = game::Nyx_SaveData::Instance();
  if (!record)
    return;
  for (int mode = game::kFirstMode; mode <= game::kLastMode; ++mode) {
    const auto i = static_cast<std::size_t>(mode - game::kFirstMode);
    const int* open = game::unlockedLevels(*record, mode);
    // A count of N opens missions 1 to N: N - 1 of them are won.
    const int won = open ? std::clamp(*open - 1, 0, kMissionsPerMode) : 0;
    // shown_ starts at -1, which the clamp cannot yield, so even 0 is written once. A count of 4
    // gives 3; a count of 0 gives 0, not -1. While a text is unset, shown_ stays as it was, so the
    // write is still due.
    if (won == shown_[i] || !texts[i])
      continue;
    shown_[i] = won;
    texts[i]->setText(progressText(won, kMissionsPerMode));
  }
}

}  // namespace scenes
