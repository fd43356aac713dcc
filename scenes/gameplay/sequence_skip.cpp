#include "scenes/gameplay/sequence_skip.hpp"

#include <string>

#include "cinematics/camera_position.hpp"
#include "cinematics/cutscene_camera_switch.hpp"
#include "core/nyx_game_manager.hpp"
#include "mission/parachut_system.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/operations.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "scenes/gameplay/drop_hand_over.hpp"
#include "scenes/gameplay/story_pieces.hpp"

namespace scenes {

const platform::OperationTable& SequenceSkip::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add(std::string(kSkipOperation), &SequenceSkip::Skip);
    return t;
  }();
  return table;
}

game::Parachut_system* SequenceSkip::chosenParachute() const {
  const int player = game::Nyx_GameManager::Instance().currentPlayerIndex;
  if (player < 0 || player >= static_cast<int>(parachutes.size()))
    return nullptr;
  return parachutes[static_cast<std::size_t>(player)].get();
}

bool SequenceSkip::offered() const {
  if (story)
    return !(storyHandOver && storyHandOver->handedOver());
  if (intro)
    return !(dropHandOver && dropHandOver->handedOver());
  return false;
}

void SequenceSkip::onStart() {
  if (startAtJump && intro)
    intro->jumpNow();
  showButton();
}

void SequenceSkip::onGui() {
  showButton();
}

void SequenceSkip::showButton() {
  if (button && button->object().activeSelf() != offered())
    button->object().setActive(offered());
}

void SequenceSkip::Skip() {
  if (!offered()) {
    log().info("SequenceSkip: nothing is playing that could be skipped");
    return;
  }
  if (story) {
    story->handOverNow();
    if (storyHandOver)
      storyHandOver->handOverIfTutorial();
  } else if (intro) {
    // The order of the full sequence: the jump, then the landing with its hand-over. The player
    // is back first, at the start point, so the view passes straight to its camera.
    intro->jumpNow();
    if (dropHandOver)
      dropHandOver->handOverAtStart();
    if (game::Parachut_system* chute = chosenParachute())
      chute->landNow();
    else
      log().error(
          "SequenceSkip.parachutes has no parachute for the chosen player; the drop "
          "was not landed");
  }
  if (messagePanel)
    messagePanel->setActive(false);
  showButton();
}

}  // namespace scenes
