#pragma once
// SKIP, offered while the story, the helicopter intro or the drop plays (the mission's keys press
// it too: Escape, P, a pad's Start or B). Skipping lands the player at the mission's start point
// in the state the whole sequence would have left: the intro's jump and the parachute's landing
// done, the heads-up display and the spawning handed over, the fence surroundings shown; or, in
// the story, the cutscene's hand-over with the tutorial started. Nothing that runs on the
// mission's own clock (its countdown, the spawns) is moved: it keeps its time from the scene's
// start.
//
// A retried mission starts with the drop: the jump comes at once, the intro is not played again.

#include <string_view>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace game {
class CameraPosition;
class CutsceneCameraSwitch;
class Parachut_system;
}  // namespace game

namespace scenes {

class DropHandOver;
class StoryHandOver;

inline constexpr std::string_view kSkipOperation = "Skip";

class SequenceSkip : public platform::Component {
 public:
  platform::Ref<platform::Button> button;  // SKIP; shown while there is something to skip
  // The drop: the intro, each roster player's parachute and the player's hand-over.
  platform::Ref<game::CameraPosition> intro;
  std::vector<platform::Ref<game::Parachut_system>> parachutes;
  platform::Ref<DropHandOver> dropHandOver;
  // The story.
  platform::Ref<game::CutsceneCameraSwitch> story;
  platform::Ref<StoryHandOver> storyHandOver;
  // The panel the sequences type into: the whole sequence would have left it hidden.
  platform::Ref<platform::SceneObject> messagePanel;
  // The mission is played again: the drop begins at once.
  bool startAtJump = false;

  // A sequence plays that SKIP would end.
  bool offered() const;
  void Skip();

  const platform::OperationTable& operations() const override;

 protected:
  void onStart() override;
  // After every hand-over of the frame (they come in routines and late updates), before the
  // frame is drawn: SKIP never shows over the display that has just come back.
  void onGui() override;

 private:
  game::Parachut_system* chosenParachute() const;
  void showButton();
};

}  // namespace scenes
