#include "scenes/gameplay/level_table.hpp"

#include <array>
#include <string>

#include "core/game_modes.hpp"

namespace scenes {

namespace {

struct Mission {
  int enemies;
  int bullets;  // the gun's whole ammunition for the mission
  int bombs;    // placed only in the bomb mode
  int reward;   // coins for a win
};

using ModeTable = std::array<Mission, kMissionsPerMode>;

// Each mode grows by about one enemy a mission. Ammunition is about five rounds an enemy (six in
// the free mode, four in the hard and expert ones) plus a spare magazine, so a careful player
// never runs dry and a wasteful one feels it late in a mode. Rewards grow with the risk: the
// whole campaign pays about 13,500 coins, the shops together cost under 10,000 (see the shop
// tables), and the first missions of any mode buy the first gun.
constexpr std::array<ModeTable, 5> kModes = {{
    // 1 free: a gentle start.
    {{{3, 48, 0, 50},
      {4, 54, 0, 60},
      {5, 60, 0, 70},
      {6, 66, 0, 80},
      {7, 72, 0, 90},
      {8, 78, 0, 100},
      {9, 84, 0, 110},
      {10, 90, 0, 120},
      {11, 96, 0, 130},
      {12, 102, 0, 140},
      {13, 108, 0, 150},
      {14, 114, 0, 160},
      {15, 120, 0, 170}}},
    // 2 simple.
    {{{4, 50, 0, 60},
      {5, 55, 0, 75},
      {6, 60, 0, 90},
      {7, 65, 0, 105},
      {8, 70, 0, 120},
      {9, 75, 0, 135},
      {10, 80, 0, 150},
      {11, 85, 0, 165},
      {12, 90, 0, 180},
      {13, 95, 0, 195},
      {14, 100, 0, 210},
      {15, 105, 0, 225},
      {16, 110, 0, 240}}},
    // 3 killer: fewer enemies, one more bomb every third mission.
    {{{3, 45, 1, 80},
      {4, 50, 1, 100},
      {5, 55, 1, 120},
      {6, 60, 2, 140},
      {7, 65, 2, 160},
      {8, 70, 2, 180},
      {9, 75, 3, 200},
      {10, 80, 3, 220},
      {11, 85, 3, 240},
      {12, 90, 4, 260},
      {13, 95, 4, 280},
      {14, 100, 4, 300},
      {15, 105, 5, 320}}},
    // 4 hard, in the snow.
    {{{5, 50, 0, 100},
      {6, 54, 0, 125},
      {7, 58, 0, 150},
      {8, 62, 0, 175},
      {9, 66, 0, 200},
      {10, 70, 0, 225},
      {11, 74, 0, 250},
      {12, 78, 0, 275},
      {13, 82, 0, 300},
      {14, 86, 0, 325},
      {15, 90, 0, 350},
      {16, 94, 0, 375},
      {17, 98, 0, 400}}},
    // 5 expert: a quarter more enemies a mission and the tightest ammunition.
    {{{6, 44, 0, 150},
      {7, 48, 0, 180},
      {8, 52, 0, 210},
      {9, 56, 0, 240},
      {11, 64, 0, 270},
      {12, 68, 0, 300},
      {13, 72, 0, 330},
      {14, 76, 0, 360},
      {16, 84, 0, 390},
      {17, 88, 0, 420},
      {18, 92, 0, 450},
      {19, 96, 0, 480},
      {21, 104, 0, 510}}},
}};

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
  for (const Mission& m : kModes[static_cast<std::size_t>(mode - game::kFirstMode)]) {
    rows.push_back(game::levelDetails{.noOfEnemies = m.enemies,
                                      .LapTime = 0.0f,
                                      .bullets = m.bullets,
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
