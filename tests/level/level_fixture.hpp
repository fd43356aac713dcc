#pragma once
// A tiny gameplay scene for the level controller's tests (not the game's content): the controller
// with three levels, two players with their controls, the dialogs and labels, the sounds, two
// fail reasons and reward tiers, a terrain, and optionally a stand-in settings panel built before
// or after the controller. The same scene is registered as "GamePlay" and under another name.
//
// Level 1: a 2:00 countdown, one objective, tiers 50–100 % (30 coins), 80–100 % (20 coins) and
//          one without a range (5 coins, plus a payment of an unknown kind).
// Level 2: no objectives, no countdown, no reward.
// Level 3: two objectives, three items (the middle one without an object only when asked), no
//          countdown (1:30 configured), tiers 0–100 % (10 coins) and 80–100 % (15 coins).

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings_panel_api.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"
#include "platform/graphics/fwd.hpp"
#include "platform/ui/fwd.hpp"

namespace game {
class Nyx_GameController;
}

namespace game::test {

inline constexpr std::string_view kGamePlay = "GamePlay";
inline constexpr std::string_view kOtherGameplayScene = "TrainingGround";
inline constexpr std::string_view kMainMenuStub = "MainMenu";
inline constexpr int kLevels = 3;
inline constexpr int kPlayers = 2;
inline constexpr float kWinDialogSeconds = 1.5f;
inline constexpr float kFailDialogSeconds = 2.5f;
inline constexpr std::string_view kTimeUpText = "Time is up";
inline constexpr std::string_view kTimeUpIcon = "icon-clock";
inline constexpr std::string_view kSpottedText = "You were spotted";

// Stands in for the settings panel: registers itself when created and counts the calls.
class RecordingSettingsPanel : public SettingsPanelApi {
 public:
  void FindAllSoundSources() override { ++soundPasses; }
  int soundPasses = 0;

 protected:
  void onCreate() override { RegisterAsSettingsPanel(); }
};

enum class PanelPlace { None, BeforeController, AfterController };

struct LevelScene;

struct LevelSetup {
  PanelPlace panel = PanelPlace::None;
  bool withTerrain = true;
  // Level 3 gets an item without an object between its two items.
  bool itemWithoutObject = false;
  // Runs at the end of the build, before any component is created, to bend the scene for a case.
  std::function<void(LevelScene&)> adjust;
};

// Handles to what the builder made.
struct LevelScene {
  platform::Ref<Nyx_GameController> controller;
  std::array<platform::Ref<platform::SceneObject>, kPlayers> players;
  std::array<platform::Ref<platform::ControlGroup>, kPlayers> controls;
  // Per level: its content and the container of its player spawn.
  std::array<platform::Ref<platform::SceneObject>, kLevels> content;
  std::array<platform::Ref<platform::SceneObject>, kLevels> containers;
  platform::Ref<platform::SceneObject> towerTarget;             // level 1's objective
  std::array<platform::Ref<platform::SceneObject>, 2> targets;  // level 3's objectives
  std::array<platform::Ref<platform::SceneObject>, 2> items;    // level 3's items
  std::array<platform::Ref<platform::SceneObject>, 2> itemPoints;
  platform::Ref<platform::SceneObject> levelComplete;
  platform::Ref<platform::SceneObject> levelFail;
  platform::Ref<platform::SceneObject> gameComplete;
  platform::Ref<platform::SceneObject> reasonObject;
  platform::Ref<platform::SceneObject> loadingScreen;
  platform::Ref<platform::SceneObject> timerDisplay;
  platform::Ref<platform::Text> failText;
  platform::Ref<platform::Text> timerText;
  platform::Ref<platform::Text> instructionText;
  platform::Ref<platform::Image> failLogo;
  platform::Ref<platform::SceneObject> winSound;
  platform::Ref<platform::SceneObject> failSound;
  platform::Ref<platform::SceneObject> countDownSound;
  std::array<platform::Ref<platform::SceneObject>, 2> loops;
  platform::Ref<platform::Terrain> terrain;
  platform::Ref<platform::SceneObject> wind;
  platform::Ref<RecordingSettingsPanel> panel;
};

LevelScene& levelScene();

// Registers the scene as "GamePlay" (build index 10) and kOtherGameplayScene (build index 11),
// and a stub "MainMenu" (build index 1).
void registerLevelScenes(platform::Engine& engine, LevelSetup setup = {});

}  // namespace game::test
