#pragma once
// The countdown of one level, which lasts minutes × 60 + seconds seconds.

namespace game {

struct LevelTime {
  // Without it no countdown runs and the timer display is hidden.
  bool timeBased = false;
  // While set the countdown stands still and its sound is off; set when the level ends.
  bool timePaused = false;
  int minutes = 0;
  int seconds = 0;
};

}  // namespace game
