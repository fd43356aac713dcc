#pragma once
// The five battlefields, one per game mode, as plain data: the environment scene's name, its
// look, and the points the gameplay scene places things at (the roster players' landing spots,
// the enemies' spawn points, the bombs of the bomb mode, the health packs, the helicopter's
// start). Indexed by the mode index the mode selection stores (0 free ... 4 expert).

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/color.hpp"
#include "platform/engine/math.hpp"

namespace scenes {

inline constexpr int kWorldCount = 5;

// Each battlefield's palette: warm, flat colours that belong together, lit by a sun of its own
// colour under a sky of its own (see skyColor; the horizon and the haze follow from it).
struct WorldLook {
  platform::Color ground;
  platform::Color hills;
  platform::Color building;
  platform::Color roof;
  platform::Color cover;
  platform::Color foliage;
  platform::Color sun;
  platform::Vec3 sunEulerDegrees;
  float hillHeight = 0.0f;  // metres of the hills around the flat battlefield
  int buildings = 0;
  int covers = 0;
  int trees = 0;
  bool snow = false;
};

struct WorldLayout {
  std::string_view sceneName;
  std::uint32_t seed = 0;  // of the prop placement; the world is the same on every run
  WorldLook look;
  std::array<platform::Vec3, 4> startPoints{};  // x/z; the ground height is added when built
  std::vector<platform::Vec3> spawnPoints;
  std::vector<platform::Vec3> bombPoints;  // only the bomb mode's world has them
  std::vector<platform::Vec3> healthPoints;
  platform::Vec3 helicopterStart{0.0f};
  // Where the story mission parks its helicopter (its nose to +z) and where its two agents meet
  // on the road; kept clear of props on every battlefield, though only the first tells it.
  platform::Vec3 parkedHelicopter{-14.0f, 0.0f, -38.0f};
  platform::Vec3 meetPoint{-4.0f, 0.0f, -40.0f};
};

// The layout of mode index `index`; out-of-range indices take the first world (and the caller
// logs the fault, since only it knows where the index came from).
const WorldLayout& worldLayout(int index);
const std::array<WorldLayout, kWorldCount>& worldLayouts();

}  // namespace scenes
