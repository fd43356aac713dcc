/*
 * Builds the helicopter intro into a finished gameplay scene, so that it runs with the mission's
 * own fader, heads-up display and spawner. introSetup() returns a setup whose adjust callback is
 * given the gameplay scene and passes it on to addIntro(). That function creates the objects,
 * wires them into the fields of CameraPosition and keeps handles to them in the IntroScene of the
 * engine's context, where tests reach them through introScene(). Both work on the current engine,
 * so the right one must be current when they run.
 */
#include "tests/cinematics/intro_fixture.hpp"

#include <string>

#include "cinematics/camera_position.hpp"
#include "cinematics/fader.hpp"
#include "mission/enemy_spawner.hpp"
#include "mission/game_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/ui/control_group.hpp"

namespace game::test {

namespace {

using platform::SceneObject;
using platform::Vec3;

// Returns the same object, so that it can be created, hidden and bound in one expression.
platform::SceneObject& hidden(SceneObject& object) {
  object.setActive(false);
  return object;
}

void addIntro(platform::Engine& engine, GameplayScene& gameplay) {
  IntroScene& handles = introScene();
  // The lists below are filled by appending, so entries from an earlier build in the same engine
  // have to go first.
  handles = IntroScene{};
  auto& intro = engine.createObject("IntroDirector").addComponent<CameraPosition>();
  handles.intro = intro;

  SceneObject& helicopter = engine.createObject("Helicopter");
  handles.helicopter = helicopter;
  intro.Helicopter = helicopter;
  // A child of the helicopter: its framings are local to it, and it disappears with it at the
  // jump.
  SceneObject& cam = helicopter.createChild("CutsceneCamera");
  cam.setTag(std::string(platform::Camera::kMainCameraTag));
  cam.setLocalPosition(kCamStart);
  handles.camCamera = cam.addComponent<platform::Camera>();
  handles.cam = cam;
  intro.Cam = cam;
  SceneObject& door = hidden(helicopter.createChild("Door"));
  door.setLocalPosition(kDoorClosed);
  handles.door = door;
  intro.Door = door;
  intro.Pos1 = kIntroPos1;
  intro.Rot1 = kIntroRot1;
  intro.Pos2 = kIntroPos2;
  intro.Rot2 = kIntroRot2;
  intro.Pos3 = kIntroPos3;
  intro.Rot3 = kIntroRot3;

  // The position in each list is the player's index, so every list must get exactly one entry per
  // pass.
  for (int p = 0; p < kIntroPlayers; ++p) {
    const std::string n = std::to_string(p);
    SceneObject& seated = hidden(helicopter.createChild("Seated" + n));
    handles.seated.emplace_back(seated);
    intro.PlayerInHeli.emplace_back(seated);

    // Created outside the helicopter, so that the diver can be seen after the helicopter is
    // hidden.
    SceneObject& diver = hidden(engine.createObject("Diver" + n));
    handles.diverAnimators.emplace_back(
        diver.addComponent<platform::Animator>(std::vector<std::string>{"jump"}));
    handles.divers.emplace_back(diver);
    intro.PlayersToDive.emplace_back(diver);

    // Drawn over the cutscene camera once shown.
    SceneObject& diveCamera = hidden(diver.createChild("DiveCamera" + n));
    diveCamera.addComponent<platform::Camera>().setDepth(1.0f);
    handles.diveCameras.emplace_back(diveCamera);
    intro.DivePlayerCameras.emplace_back(diveCamera);
  }

  SceneObject& points = engine.createObject("DivePoints");
  for (int m = 0; m < kModes; ++m) {
    SceneObject& point = points.createChild("Dive" + std::to_string(m));
    // Each mode gets its own place and heading, so a mix-up shows: m = 1 gives x = 50 and a turn
    // of 80 degrees.
    point.setPosition(Vec3(50.0f * static_cast<float>(m), 400.0f, -20.0f));
    point.setEulerAngles(Vec3(0.0f, 40.0f * static_cast<float>(m + 1), 0.0f));
    handles.divePoints[static_cast<std::size_t>(m)] = point;
    intro.DiveSpawnPoints.emplace_back(point);
  }

  handles.message = buildMessagePanel(engine);
  intro.RuntimeInst = handles.message.panel;
  // The intro is given the fader's object, not the component.
  intro.fader = gameplay.fader->object();

  SceneObject& hud = *gameplay.manager->pnGamePlay;
  handles.hud = hud;
  handles.hudGroup = hud.addComponent<platform::ControlGroup>();
  intro.CanvasGame = hud;
  intro.SpawnPointScriptObj = gameplay.spawner->object();

  SceneObject& fence = engine.createObject("FenceEnvironment");
  fence.setTag("Fence");
  handles.fence = fence;
  intro.FenceEnvironment = fence;
  SceneObject& button = hidden(engine.createObject("ParachuteButton"));
  handles.parachuteButton = button;
  intro.ParachuteBtn = button;
}

}  // namespace

IntroScene& introScene() {
  return platform::Engine::current().context().get<IntroScene>();
}

GameplaySetup introSetup() {
  GameplaySetup setup;
  setup.adjust = [](GameplayScene& gameplay) { addIntro(platform::Engine::current(), gameplay); };
  return setup;
}

}  // namespace game::test
