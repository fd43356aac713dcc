#pragma once
// Forward declarations of the mission components and records.

namespace game {
struct levelDetails;
struct StatsLevelComplete;
class GameManager;
struct EneimesGroup;
class EnemySpawner;
class ChildCounter;
struct Levels;
class LevelManager;
}  // namespace game
