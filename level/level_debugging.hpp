#pragma once
// The working values of the level being played, in a record of their own so they can be watched
// while the scene runs, and the start a scene opened without the menus plays.

namespace game {

struct LevelDebugging {
  // The run state's objectives still open, refreshed at the start and at every level check.
  int objectivesLeft = 0;
  // Seconds left on the countdown; also the time left the reward tiers judge.
  float levelTime = 0.0f;
  // The level and player played when the scene is opened directly (no level was chosen in the
  // menus). A level outside the scene's levels starts none.
  int levelNumber = 0;
  int playerNumber = 0;
};

}  // namespace game
