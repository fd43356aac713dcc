#pragma once
// The mode screen and the five mission screens, one component configured per scene. On the mode
// screen each button is a mode: it records the mode and opens that mode's mission screen. On a
// mission screen each button is a mission, open once the player has won the ones before it; an
// open mission is recorded in the run state and leads on to `nextScene`.

#include <vector>

#include "core/scenes.hpp"
#include "menus/player_price.hpp"
#include "platform/audio/fwd.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

class Nyx_LevelSelection : public platform::Component {
 public:
  // One value for the whole run, 0 when it starts; the mode buttons set it through
  // functionForModeSelect. The gameplay scene indexes its per-mode lists by it. It is the run
  // state's mode index (core's modeIndex()), under the screen's own name.
  static int& ModeNum();

  Scenes nextScene = Scenes::GamePlay;
  Scenes previousScene = Scenes::MainMenu;
  // Mission screens: buttons follow the save record's open-mission count of this screen's mode.
  // The mode screen: buttons follow the mode unlock preferences.
  bool locked = true;
  // A mission button only selects the mission and Next starts it.
  bool useNextButton = false;
  // Buttons at or beyond this many stay closed.
  int playableLevels = 1;
  // Its children are exactly the buttons, named "1", "2", ...
  platform::Ref<platform::SceneObject> levelsObject;
  // Carries the Next button.
  platform::Ref<platform::SceneObject> nextButton;
  platform::Ref<platform::SoundSource> buttonClick;
  // Price tags of the mode buttons, indexed like the buttons.
  std::vector<platform::Ref<platform::SceneObject>> priceButtons;
  std::vector<PlayerPrice> priceClass;
  // Built when the scene starts: entry i is the button named i + 1.
  std::vector<platform::Ref<platform::Button>> levelButtons;

  void functionForModeSelect(int a);
  void InitGame();
  void InitLevelSelection();
  void InitLevelButtons();
  void LockLevels();
  void ChangeNextScene(int sceneIndex);
  void PlayLevel(int level);
  void LoadLevel();
  platform::Routine StartLoading();
  void Next();
  void Back();
  void BackModesFunction();
  void btn_select();
  void btn_exit();
  void RewardedVideoFunction();
  void BuyModebtnFunction(int a);

  const platform::OperationTable& operations() const override;

 protected:
  void onStart() override;
  // The back key, polled every frame.
  void onUpdate() override;

 private:
  void lockMissions();
  void lockModes();
};

}  // namespace game
