#include "scenes/gameplay/level_table.hpp"

#include <array>
#include <string>

#include "core/game_modes.hpp"

namespace scenes {

namespace {

struct Mission {
  int enemies;
  int bombs;   // placed only in the bomb mode
  int reward;  // coins for a win
};

using ModeTable = std::array<Mission, kMissionsPerMode>;

// Each mode grows by about one enemy a mission. Rewards grow with the risk: the whole campaign
// pays about 13,500 coins, the shops together cost under 10,000 (see the shop tables), and the
// first missions of any mode buy the first gun.
constexpr std::array<ModeTable, 5> kModes = {{
    // 1 free: a gentle start.
    {{{3, 0, 50},
      {4, 0, 60},
      {5, 0, 70},
      {6, 0, 80},
      {7, 0, 90},
      {8, 0, 100},
      {9, 0, 110},
      {10, 0, 120},
      {11, 0, 130},
      {12, 0, 140},
      {13, 0, 150},
      {14, 0, 160},
      {15, 0, 170}}},
    // 2 simple: the free mode's soldiers, better shots.
    {{{3, 0, 60},
      {4, 0, 75},
      {5, 0, 90},
      {6, 0, 105},
      {7, 0, 120},
      {8, 0, 135},
      {9, 0, 150},
      {10, 0, 165},
      {11, 0, 180},
      {12, 0, 195},
      {13, 0, 210},
      {14, 0, 225},
      {15, 0, 240}}},
    // 3 killer: fewer enemies, one more bomb every third mission.
    {{{3, 1, 80},
      {4, 1, 100},
      {5, 1, 120},
      {6, 2, 140},
      {7, 2, 160},
      {8, 2, 180},
      {9, 3, 200},
      {10, 3, 220},
      {11, 3, 240},
      {12, 4, 260},
      {13, 4, 280},
      {14, 4, 300},
      {15, 5, 320}}},
    // 4 hard, in the snow.
    {{{5, 0, 100},
      {6, 0, 125},
      {7, 0, 150},
      {8, 0, 175},
      {9, 0, 200},
      {10, 0, 225},
      {11, 0, 250},
      {12, 0, 275},
      {13, 0, 300},
      {14, 0, 325},
      {15, 0, 350},
      {16, 0, 375},
      {17, 0, 400}}},
    // 5 expert: as many soldiers as the hard mode, the toughest and quickest of all (more of them
    // at the landing, where the drop has let them gather, was a wall rather than a step).
    {{{5, 0, 150},
      {6, 0, 180},
      {7, 0, 210},
      {8, 0, 240},
      {9, 0, 270},
      {10, 0, 300},
      {11, 0, 330},
      {12, 0, 360},
      {13, 0, 390},
      {14, 0, 420},
      {15, 0, 450},
      {16, 0, 480},
      {17, 0, 510}}},
}};

// The gun's whole ammunition for a mission (a magazine's worth loaded, the rest in reserve):
// rounds for each enemy, fewer in the later modes, and a spare magazine. A gun at twenty metres
// and more spreads wider than a head, so most rounds miss; these let a careful player with the
// free carbine finish a mission, and one who sprays feel it, with the pickups' refills to fall
// back on.
constexpr std::array<int, 5> kRoundsPerEnemy = {18, 17, 17, 16, 16};
constexpr int kSpareMagazine = 30;

constexpr int kBombMode = 3;
// The bomb mode's clock: three minutes for its first mission and a quarter of a minute more for
// each later one (six minutes for the last), counted from the mission's first frame, so the drop
// (about 35 s) is part of it. The autopilot needs a minute and a half at most; a player who
// fights every soldier from cover still has time to walk to each bomb.
constexpr int kFirstCountdownSeconds = 180;
constexpr int kCountdownSecondsPerMission = 15;

std::string plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::vector<game::levelDetails> missionTable(int mode) {
  std::vector<game::levelDetails> rows;
  if (mode < game::kFirstMode || mode > game::kLastMode)
    return rows;
  const auto index = static_cast<std::size_t>(mode - game::kFirstMode);
  for (const Mission& m : kModes[index]) {
    rows.push_back(
        game::levelDetails{.noOfEnemies = m.enemies,
                           .LapTime = 0.0f,
                           .bullets = kRoundsPerEnemy[index] * m.enemies + kSpareMagazine,
                           .noOfBombs = m.bombs,
                           .RewardAmount = m.reward});
  }
  return rows;
}

MissionOrders missionOrders(int mode, int level) {
  if (mode < game::kFirstMode || mode > game::kLastMode || level < 1 || level > kMissionsPerMode)
    return {};
  const Mission& m = kModes[static_cast<std::size_t>(mode - game::kFirstMode)]
                           [static_cast<std::size_t>(level - 1)];
  if (mode != kBombMode)
    return {"ELIMINATE " + plural(m.enemies, "ENEMY SOLDIER", "ENEMY SOLDIERS"), 0};
  return {"DEFUSE " + plural(m.bombs, "BOMB", "BOMBS") + " AND ELIMINATE " +
              plural(m.enemies, "SOLDIER", "SOLDIERS") + " BEFORE THE TIME RUNS OUT",
          kFirstCountdownSeconds + kCountdownSecondsPerMission * (level - 1)};
}

}  // namespace scenes
