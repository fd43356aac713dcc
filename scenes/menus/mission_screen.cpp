// A mode's mission screen: its 13 missions in a grid, open one by one as the player wins them;
// an open mission starts at once and leads on to the roster.

#include <string>

#include "core/scenes.hpp"
#include "menus/nyx_level_selection.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/content_sizes.hpp"
#include "scenes/common/run_services.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/menus/menu_tables.hpp"
#include "scenes/menus/mission_tiles.hpp"
#include "scenes/menus/screens.hpp"

namespace scenes {

void buildMissionScreen(platform::Engine& engine, const MissionScreen& screen) {
  ensureRunServices(engine);
  platform::SceneObject& root = screenCanvas(engine, game::sceneName(screen.scene));
  screenBackdrop(root, screen.mode);
  label(root, "Title", {460, 900, 1000, 120}, std::string(screen.title), theme::Type::Title);
  label(root, "Hint", {460, 830, 1000, 60}, "Win a mission to open the next.",
        theme::Type::Caption);

  auto& selection = root.addComponent<game::Nyx_LevelSelection>();
  selection.locked = true;
  selection.useNextButton = false;
  selection.playableLevels = kMissionsPerMode;
  selection.nextScene = game::Scenes::PlayerSelection;
  selection.previousScene = game::Scenes::ModeSelection;
  auto& look = root.addComponent<MissionTiles>();
  look.mode = screen.mode;

  // Seven missions on the top row, six below. A tile's first child is its number, which the screen
  // shows only while the mission is open; a closed one shows the number faint under a lock
  // instead, and a won one a star beside its number.
  platform::SceneObject& levels = filledChild(root, "Levels");
  selection.levelsObject = levels;
  constexpr float kTile = 200.0f;
  for (int mission = 1; mission <= kMissionsPerMode; ++mission) {
    const int row = mission <= 7 ? 0 : 1;
    const int column = row == 0 ? mission - 1 : mission - 8;
    const float x = (row == 0 ? 150.0f : 290.0f) + 240.0f * static_cast<float>(column);
    const float y = row == 0 ? 560.0f : 300.0f;
    // The screen binds each button to its mission itself when it starts.
    platform::Button& tile = plainButton(levels, std::to_string(mission), {x, y, kTile, kTile}, "");
    const std::string number = std::to_string(mission);
    label(tile.object(), "Number", {0, 30, kTile, 150}, number, theme::Type::Title);
    platform::SceneObject& lock = filledChild(tile.object(), "Locked");
    platform::Text& faint =
        label(lock, "LockedNumber", {0, 30, kTile, 150}, number, theme::Type::Title);
    faint.setColor(theme::kInkFaint);
    label(lock, "LockIcon", {0, 10, kTile, 60}, "", theme::Type::Heading).setIcon("lock");
    lock.setActive(false);
    platform::SceneObject& done = filledChild(tile.object(), "Done");
    platform::Text& star = label(done, "DoneMark", {0, 10, kTile, 60}, "WON", theme::Type::Caption);
    star.setIcon("star");
    star.setColor(theme::kAccent);
    done.setActive(false);
    look.tiles.push_back({tile, lock, done});
  }
  withIcon(button(root, "BtnBack", {60, 60, 300, 110}, "BACK", selection, "Back"), "back");
  withIcon(button(root, "BtnHome", {400, 60, 300, 110}, "HOME", selection, "btn_exit"), "home");
  withIcon(button(root, "BtnFreeCoins", {1560, 60, 300, 110}, "FREE COINS", selection,
                  "RewardedVideoFunction"),
           "gift");
}

}  // namespace scenes
