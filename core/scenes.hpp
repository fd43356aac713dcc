#pragma once
// The scene catalogue as the game names it: the `Scenes` values, whose names are the names of the
// scenes they stand for, and the few scenes the game loads by a literal name.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

enum class Scenes : std::int32_t {
  SplashScreen = 0,
  MainMenu = 1,
  ModeSelection = 2,
  SelectionFree = 3,
  SelectionSimple = 4,
  SelectionHard = 5,
  SelectionKiller = 6,
  SelectionExpert = 7,
  GunSelection = 8,
  PlayerSelection = 9,
  GamePlay = 10,
};

// A scene is loaded by the name of its value. A value outside the enumeration (only a bad
// per-scene setting makes one) gives its decimal text, so the load fails with a log line that
// shows the number instead of loading some other scene.
std::string sceneName(Scenes scene);

// Scenes loaded by a literal name rather than a `Scenes` value.
inline constexpr std::string_view kSampleScene = "SampleScene";
inline constexpr std::string_view kLoadingScene = "LoadingScene";
inline constexpr std::string_view kLevelSelectionScene = "LevelSelection";
inline constexpr std::string_view kDemoScene1 = "Scene 1";
inline constexpr std::string_view kDemoScene2 = "Scene 2";

// Every scene name the game loads by name, the `Scenes` names first (in value order), for the
// catalogue to check that each has a builder. The environment scenes of the modes are per-scene
// settings of the gameplay scene and are not listed.
inline constexpr std::array<std::string_view, 16> kLoadedSceneNames = {
    "SplashScreen",    "MainMenu",           "ModeSelection",   "SelectionFree",
    "SelectionSimple", "SelectionHard",      "SelectionKiller", "SelectionExpert",
    "GunSelection",    "PlayerSelection",    "GamePlay",        kSampleScene,
    kLoadingScene,     kLevelSelectionScene, kDemoScene1,       kDemoScene2,
};

}  // namespace game
