#include "scenes/menus/menu_tables.hpp"

namespace scenes {

const std::array<MissionScreen, 5>& missionScreens() {
  static const std::array<MissionScreen, 5> screens = {{
      {1, game::Scenes::SelectionFree, "FREE MODE", {0.20f, 0.42f, 0.22f, 1.0f}},
      {2, game::Scenes::SelectionSimple, "SIMPLE MODE", {0.55f, 0.45f, 0.25f, 1.0f}},
      {3, game::Scenes::SelectionKiller, "KILLER MODE", {0.50f, 0.16f, 0.14f, 1.0f}},
      {4, game::Scenes::SelectionHard, "HARD MODE", {0.45f, 0.58f, 0.70f, 1.0f}},
      {5, game::Scenes::SelectionExpert, "EXPERT MODE", {0.22f, 0.20f, 0.30f, 1.0f}},
  }};
  return screens;
}

}  // namespace scenes
