#pragma once
// Ties a mission to its place in the mode: when the scene starts it shows the chosen level's
// layout for the mode, puts the player at one of the mode's four start points and writes the
// save file.

#include <vector>

#include "mission/levels.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace game {

class LevelManager : public platform::Component {
 public:
  std::vector<platform::Ref<platform::SceneObject>> Levels;  // carried; not used
  platform::Ref<platform::SceneObject> Player;
  bool respawnPlayer = false;                                      // carried; not used
  std::vector<platform::Ref<platform::SceneObject>> playerSpawns;  // carried; not used
  int curLevel = 0;                                                // carried; not used
  // By mode number - 1.
  std::vector<::game::Levels> levelsClass;
  bool testLevel = false;  // carried; not used
  int testLevelNum = 1;    // carried; not used
  // The start point, drawn from 0 to 3 when the component is created.
  int NumStore = 0;

  // Shows the layout, places the player and writes the save file.
  void SaveLevel();

  const platform::OperationTable& operations() const override;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void placeLevel(int mode, int level);
};

}  // namespace game
