// SKIP over the story, the intro and the drop, at the top right of the screen where the pause and
// briefing buttons wait, see-through, for the player's landing; and the mark that a mission is
// played again, pressed with each button that replays it.

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/gameplay/gameplay_hud.hpp"
#include "scenes/gameplay/gameplay_parts.hpp"
#include "scenes/gameplay/retry_mark.hpp"
#include "scenes/gameplay/sequence_skip.hpp"

namespace scenes {

SequenceSkip& buildSequenceSkip(platform::Engine& engine, const GameplayHud& hud) {
  platform::SceneObject& holder = engine.createObject("SequenceSkip");
  auto& skip = holder.addComponent<SequenceSkip>();
  auto& mark = holder.addComponent<RetryMark>();
  for (const auto& replay : hud.replayButtons) {
    if (replay)
      alsoBind(*replay, mark, std::string(kMarkRetryOperation));
  }
  skip.messagePanel = hud.messagePanel;
  if (platform::SceneObject* root = hud.hud ? hud.hud->parent() : nullptr) {
    skip.button =
        button(*root, "BtnSkip", {1640, 950, 240, 100}, "SKIP", skip, std::string(kSkipOperation));
  }
  return skip;
}

}  // namespace scenes
