#pragma once
// One row of the mission manager's per-level table: what the level holds and pays.

namespace game {

struct levelDetails {
  int noOfEnemies = 0;
  float LapTime = 0.0f;  // carried; nothing reads it
  int bullets = 0;
  int noOfBombs = 0;  // placed in the bomb mode only
  int RewardAmount = 0;
};

}  // namespace game
