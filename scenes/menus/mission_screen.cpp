// A mode's mission screen: its 13 missions in a grid, open one by one as the player wins them;
// an open mission starts at once and leads on to the roster.

#include <string>

#include "core/scenes.hpp"
#include "menus/nyx_level_selection.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/content_sizes.hpp"
#include "scenes/common/run_services.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/menus/menu_tables.hpp"
#include "scenes/menus/screens.hpp"

namespace scenes {

void buildMissionScreen(platform::Engine& engine, const MissionScreen& screen) {
  ensureRunServices(engine);
  platform::SceneObject& root = screenCanvas(engine, game::sceneName(screen.scene));
  backdrop(root, "Backdrop", screen.tint, "missions-backdrop");
  label(root, "Title", {460, 900, 1000, 120}, std::string(screen.title), 72);

  auto& selection = root.addComponent<game::Nyx_LevelSelection>();
  selection.locked = true;
  selection.useNextButton = false;
  selection.playableLevels = kMissionsPerMode;
  selection.nextScene = game::Scenes::PlayerSelection;
  selection.previousScene = game::Scenes::ModeSelection;

  // Seven missions on the top row, six below; each button's first child is its number, shown
  // only while the mission is open.
  platform::SceneObject& levels = filledChild(root, "Levels");
  selection.levelsObject = levels;
  for (int mission = 1; mission <= kMissionsPerMode; ++mission) {
    const int row = mission <= 7 ? 0 : 1;
    const int column = row == 0 ? mission - 1 : mission - 8;
    const float x = (row == 0 ? 150.0f : 290.0f) + 240.0f * static_cast<float>(column);
    const float y = row == 0 ? 560.0f : 300.0f;
    // The screen binds each button to its mission itself when it starts.
    plainButton(levels, std::to_string(mission), {x, y, 200, 200}, std::to_string(mission));
  }
  button(root, "BtnBack", {60, 60, 300, 110}, "BACK", selection, "Back");
  button(root, "BtnHome", {400, 60, 300, 110}, "HOME", selection, "btn_exit");
  button(root, "BtnFreeCoins", {1560, 60, 300, 110}, "FREE COINS", selection,
         "RewardedVideoFunction");
}

}  // namespace scenes
