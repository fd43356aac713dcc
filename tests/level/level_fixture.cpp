/*
 * Builds the gameplay scene for level tests: a real controller with its dialogs, sounds, players
 * and three levels, made from plain objects. registerLevelScenes() stores a builder; loading one
 * of the two gameplay scenes calls buildLevelScene(), which resets the LevelScene in the engine's
 * context and fills it while it wires up the controller. Tests then reach the parts through
 * levelScene(), whose handles belong to the gameplay scene built last.
 */
#include "tests/level/level_fixture.hpp"

#include <string>
#include <utility>

#include "core/level_controller_api.hpp"
#include "core/scenes.hpp"
#include "level/nyx_game_controller.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/terrain.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/control_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace game::test {

namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Vec3;

SceneObject& hidden(SceneObject& parent, std::string name) {
  SceneObject& child = parent.createChild(std::move(name));
  child.setActive(false);
  return child;
}

platform::Text& addText(SceneObject& parent, std::string name) {
  return parent.createChild(std::move(name)).addComponent<platform::Text>();
}

// A sound object that plays when it is shown.
SceneObject& sound(SceneObject& parent, std::string name, std::string_view clip, bool loop,
                   bool active) {
  SceneObject& object = parent.createChild(std::move(name));
  // Set before the source is added, so an object meant to be silent never holds a source while
  // active during the build.
  object.setActive(active);
  auto& source = object.addComponent<platform::SoundSource>();
  source.setClip(clip);
  source.setLoop(loop);
  return object;
}

LevelReward tier(bool ranged, int from, int to, std::vector<LevelRewardInformation> payments) {
  LevelReward r;
  r.useTimeRange = ranged;
  r.minimumTime = from;
  r.maximumTime = to;
  r.levelRewardInformation = std::move(payments);
  return r;
}

LevelRewardInformation coins(int amount) {
  return LevelRewardInformation{LevelRewardType::Coins, amount};
}

// Called before or after the controller is made, as setup.panel asks, so both orders of creation
// can be tested; with any other value there is no panel.
void buildPanel(platform::Engine& engine, LevelScene& handles) {
  handles.panel = engine.createObject("SettingsPanel").addComponent<RecordingSettingsPanel>();
}

void buildDialogs(SceneObject& canvas, Nyx_GameController& controller, LevelScene& handles) {
  Dialogs& d = controller.dialogs;
  // The chained assignment gives the controller and the test the same object, so a test can see
  // what the controller shows or hides.
  d.levelComplete = handles.levelComplete = hidden(canvas, "LevelComplete");
  d.levelFail = handles.levelFail = hidden(canvas, "LevelFail");
  d.gameComplete = handles.gameComplete = hidden(canvas, "GameComplete");
  SceneObject& reason = hidden(*handles.levelFail, "Reason");
  d.reasonObject = handles.reasonObject = reason;
  d.levelFailText = handles.failText = addText(reason, "ReasonText");
  d.levelFailLogo = handles.failLogo =
      reason.createChild("ReasonLogo").addComponent<platform::Image>();
  d.loadingScreen = handles.loadingScreen = hidden(canvas, "Loading");
  SceneObject& timer = hidden(canvas, "Timer");
  d.timer = handles.timerDisplay = timer;
  d.timerText = handles.timerText = addText(timer, "TimerText");
  d.instructionText = handles.instructionText = addText(canvas, "Instruction");
}

void buildSounds(SceneObject& root, Nyx_GameController& controller, LevelScene& handles) {
  Sounds& s = controller.sounds;
  s.levelComplete = handles.winSound = sound(root, "WinSound", "click", false, false);
  s.levelFail = handles.failSound = sound(root, "FailSound", "explosion", false, false);
  s.countDown = handles.countDownSound = sound(root, "CountDown", "typing tick", true, false);
  for (std::size_t k = 0; k < handles.loops.size(); ++k) {
    handles.loops[k] = sound(root, "Loop" + std::to_string(k), "music loop", true, true);
    s.backgroundLoops.emplace_back(handles.loops[k]);
  }
}

void buildPlayers(platform::Engine& engine, SceneObject& canvas, Nyx_GameController& controller,
                  LevelScene& handles) {
  // Bodies start inactive and controls invisible and blocked, so whatever is on later was switched
  // on after the build. The order of the pushes makes players[p] the object named Player p, which
  // is what a level's playerIndex of 0 relies on.
  for (int p = 0; p < kPlayers; ++p) {
    SceneObject& body = engine.createObject("Player" + std::to_string(p));
    body.setActive(false);
    auto& group =
        canvas.createChild("Controls" + std::to_string(p)).addComponent<platform::ControlGroup>();
    group.setAlpha(0.0f);
    group.setOperable(false);
    group.setTouchable(false);
    handles.players[static_cast<std::size_t>(p)] = body;
    handles.controls[static_cast<std::size_t>(p)] = group;
    controller.players.push_back(PlayerInformation{body, group});
  }
}

// Level L's content and its spawn container, which the controller destroys unless L is played.
LevelInformation levelShell(platform::Engine& engine, int number, LevelScene& handles) {
  const auto k = static_cast<std::size_t>(number - 1);
  LevelInformation level;
  SceneObject& content = engine.createObject("Content" + std::to_string(number));
  content.setActive(false);
  handles.content[k] = content;
  level.levelObject = content;
  // A top-level object, not a child of the content, so destroying it takes only its spawn point
  // along.
  SceneObject& container = engine.createObject("Container" + std::to_string(number));
  handles.containers[k] = container;
  level.primaryPlayer.playerIndex = 0;
  level.primaryPlayer.spawnPoint = container.createChild("Spawn" + std::to_string(number));
  return level;
}

void buildLevels(platform::Engine& engine, const LevelSetup& setup, Nyx_GameController& controller,
                 LevelScene& handles) {
  // Levels are added in the order 1, 2, 3, so level L sits at index L - 1, the same slot its
  // handles use.
  LevelInformation first = levelShell(engine, 1, handles);
  handles.towerTarget = first.levelObject->createChild("TowerTarget");
  first.levelObjectives.push_back(Objectives{handles.towerTarget, "Reach the radio tower"});
  first.levelTimeSettings = LevelTime{true, false, 2, 0};
  first.giveReward = true;
  // The coin amounts 30, 20 and 5 give a different sum for each choice of tiers, so a total tells
  // which were paid: 50 is the first two, 25 the last two. The two ranges overlap: 90 lies in
  // both, 60 only in the first.
  first.reward = {
      tier(true, 50, 100, {coins(30)}), tier(true, 80, 100, {coins(20)}),
      tier(false, 0, 0, {coins(5), LevelRewardInformation{static_cast<LevelRewardType>(3), 1000}})};
  controller.levelInformation.push_back(std::move(first));

  // Level 2 gets only the shell: no objectives, items, time or reward beyond the defaults of
  // LevelInformation.
  controller.levelInformation.push_back(levelShell(engine, 2, handles));

  LevelInformation third = levelShell(engine, 3, handles);
  const char* instructions[] = {"Find the pilot", "Signal the helicopter"};
  for (std::size_t k = 0; k < 2; ++k) {
    handles.targets[k] = third.levelObject->createChild("Target" + std::to_string(k));
    third.levelObjectives.push_back(Objectives{handles.targets[k], instructions[k]});
  }
  third.enableLevelItems = true;
  const char* itemNames[] = {"AmmoCrate", "MedKit"};
  for (std::size_t k = 0; k < 2; ++k) {
    SceneObject& point = engine.createObject(std::string(itemNames[k]) + "Point");
    // Different places and turns for the two points make a mix-up visible: AmmoCrate gets x = 5
    // and a y angle of 45, MedKit x = 10 and 90.
    point.setPosition(Vec3(5.0f * static_cast<float>(k + 1), 0.0f, -3.0f));
    point.setEulerAngles(Vec3(0.0f, 45.0f * static_cast<float>(k + 1), 0.0f));
    handles.itemPoints[k] = point;
    handles.items[k] = engine.createObject(itemNames[k]);
    third.levelItems.push_back(ItemInstantiate{handles.items[k], point});
    // The entry with no object goes between the two items, giving AmmoCrate, empty, MedKit, so
    // MedKit shows whether the controller carries on past it.
    if (k == 0 && setup.itemWithoutObject)
      third.levelItems.push_back(ItemInstantiate{nullptr, point});
  }
  third.levelTimeSettings = LevelTime{false, false, 1, 30};
  third.giveReward = true;
  third.reward = {tier(true, 0, 100, {coins(10)}), tier(true, 80, 100, {coins(15)})};
  controller.levelInformation.push_back(std::move(third));
}

void buildTerrain(platform::Engine& engine, LevelScene& handles) {
  SceneObject& object = engine.createObject("Terrain");
  handles.terrain = object.addComponent<platform::Terrain>();
  handles.wind = object.createChild("Wind");
}

void buildLevelScene(platform::Engine& engine, const LevelSetup& setup) {
  LevelScene& handles = levelScene();
  // Clears the handles of an earlier build first; otherwise a scene without terrain would keep the
  // old terrain handle.
  handles = LevelScene{};
  if (setup.panel == PanelPlace::BeforeController)
    buildPanel(engine, handles);

  SceneObject& canvas = engine.createObject("Canvas");
  canvas.addComponent<platform::Canvas>();
  SceneObject& root = engine.createObject("GameController");
  root.setTag(std::string(kGameControllerTag));
  auto& controller = root.addComponent<Nyx_GameController>();
  handles.controller = controller;
  controller.nextScene = Scenes::GamePlay;
  controller.previousScene = Scenes::MainMenu;
  controller.showReason = true;
  controller.failReasons = {LevelFailReason{std::string(kTimeUpIcon), std::string(kTimeUpText)},
                            LevelFailReason{"", std::string(kSpottedText)}};
  controller.playableLevels = kLevels;
  controller.levelWinTime = kWinDialogSeconds;
  controller.levelFailTime = kFailDialogSeconds;
  buildDialogs(canvas, controller, handles);
  buildSounds(root, controller, handles);
  buildPlayers(engine, canvas, controller, handles);
  buildLevels(engine, setup, controller, handles);
  if (setup.withTerrain)
    buildTerrain(engine, handles);

  if (setup.panel == PanelPlace::AfterController)
    buildPanel(engine, handles);
  // Runs last, when the handles are filled, so a test can change the finished scene; it may be
  // left empty.
  if (setup.adjust)
    setup.adjust(handles);
}

}  // namespace

// One LevelScene lives in the context of the current engine, so an engine must be running, and the
// reference is shared by the builder and the tests.
LevelScene& levelScene() {
  return platform::Engine::current().context().get<LevelScene>();
}

void registerLevelScenes(platform::Engine& engine, LevelSetup setup) {
  platform::SceneManager& scenes = engine.scenes();
  // The lambda keeps its own copy of setup, because it runs when a scene is loaded, after this
  // function has returned.
  const auto builder = [setup](platform::Engine& e) { buildLevelScene(e, setup); };
  scenes.registerScene(std::string(kGamePlay), static_cast<int>(Scenes::GamePlay), builder);
  // The same content under a second name and the next scene number, so a test can move between two
  // gameplay scenes.
  scenes.registerScene(std::string(kOtherGameplayScene), static_cast<int>(Scenes::GamePlay) + 1,
                       builder);
  scenes.registerScene(std::string(kMainMenuStub), static_cast<int>(Scenes::MainMenu),
                       [](platform::Engine& e) { e.createObject("Stub MainMenu"); });
}

}  // namespace game::test
