#include "tests/cinematics/cutscene_fixture.hpp"

#include <string>

#include "cinematics/cutscene_camera_switch.hpp"
#include "cinematics/cutscene_timeline.hpp"
#include "cinematics/fader.hpp"
#include "cinematics/level1_cutscene_meet_point.hpp"
#include "cinematics/level1_tutorial.hpp"
#include "cinematics/look_at.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace game::test {

namespace {

using platform::SceneObject;
using platform::Vec3;

// Units per second; each physics step moves an agent by this times the step length.
constexpr float kWalkSpeed = 1.0f;

// Stands in for the walk clip's root motion: a step along the agent's facing each physics step
// while its animator's "isWalk" is set.
class WalkWhileFlagged : public platform::Component {
 protected:
  // The flag and the facing are read afresh each step, so clearing "isWalk" stops the agent at the
  // next step, and whatever turns the agent also steers it. An object without an animator stands
  // still.
  void onPhysicsStep() override {
    auto* animator = object().getComponent<platform::Animator>();
    if (animator != nullptr && animator->getBool(kWalkParameter))
      object().setPosition(object().position() +
                           object().forward() *
                               (kWalkSpeed * static_cast<float>(platform::GameTime::kPhysicsStep)));
  }
};

// Returns the object it was given, so creating and hiding fit in one expression.
SceneObject& hidden(SceneObject& object) {
  object.setActive(false);
  return object;
}

void buildCutscene(platform::Engine& engine) {
  CutsceneScene& handles = cutsceneScene();
  // As handles is a reference, this clears the shared record itself, and a second load leaves no
  // handles to the objects of the first.
  handles = CutsceneScene{};
  SceneObject& directorObject = engine.createObject("CutsceneDirector");
  auto& director = directorObject.addComponent<CutsceneCameraSwitch>();
  handles.director = director;
  director.Pos1 = Vec3(0.0f, 1.5f, 0.0f);
  director.Rot1 = Vec3(0.0f, 30.0f, 0.0f);
  director.Pos2 = Vec3(1.0f, 1.5f, -1.0f);
  director.Rot2 = Vec3(0.0f, 300.0f, 0.0f);
  director.Pos3 = Vec3(-1.0f, 1.2f, 1.0f);
  director.Rot3 = Vec3(15.0f, 90.0f, 0.0f);
  director.MeetPointPos = kMeetPointPos;
  director.MeetPointRot = kMeetPointRot;

  SceneObject& rig = engine.createObject("CutsceneCam");
  handles.rig = rig;
  director.CutsceneCam = rig;
  // The camera component sits on a child, so it follows whatever moves the rig and can still have
  // an offset of its own.
  SceneObject& cam = rig.createChild("Cam");
  cam.addComponent<platform::Camera>();
  handles.cam = cam;
  director.Cam = cam;

  SceneObject& set = engine.createObject("Cutscene");
  handles.set = set;
  director.Cutscene = set;
  auto& timeline = set.addComponent<CutsceneTimeline>();
  handles.timeline = timeline;
  // The events below name an operation as text, and this target is the object it is called on.
  timeline.target = director;
  // Times are indexed from 0 but cameras are numbered from 1: k = 0 sends 1.0 and k = 2 sends 3.0,
  // in line with Pos1 to Pos3 of the director.
  for (int k = 0; k < 3; ++k)
    timeline.events.push_back({kFramingTimes[static_cast<std::size_t>(k)], "SwitchCamera",
                               platform::OpArg(static_cast<float>(k + 1))});

  SceneObject& door = hidden(set.createChild("Door"));
  door.setLocalPosition(Vec3(0.8f, 0.0f, -1.0f));
  handles.door = door;
  director.Door = door;
  SceneObject& heliGirl = set.createChild("HeliGirl");
  handles.heliGirl = heliGirl;
  director.HeliGirl = heliGirl;
  SceneObject& roadGirl = hidden(set.createChild("RoadGirl"));
  handles.roadGirl = roadGirl;
  director.RoadGirl = roadGirl;

  SceneObject& meetPoint = set.createChild("MeetPoint");
  meetPoint.setPosition(Vec3(10.0f, 0.0f, 0.0f));
  meetPoint.addComponent<platform::BoxCollider>(Vec3(1.0f)).setTrigger(true);
  auto& meeting = meetPoint.addComponent<Level1CutsceneMeetPoint>();
  // Only the component is off; its object and trigger box are active from the start.
  meeting.setEnabled(false);
  handles.meeting = meeting;
  director.MeetPoint = meetPoint;
  const std::array<const char*, 2> agentNames = {"AgentGirl", "AgentMan"};
  for (std::size_t k = 0; k < 2; ++k) {
    SceneObject& agent = set.createChild(agentNames[k]);
    agent.setTag(std::string(kAgentTag));
    // Puts the agents on opposite sides at equal distance: with the meeting point at x = 10, the
    // girl starts at 10 minus kAgentStartDistance and the man at 10 plus it.
    const float side = k == 0 ? -1.0f : 1.0f;
    agent.setPosition(meetPoint.position() + Vec3(side * kAgentStartDistance, 0.0f, 0.0f));
    agent.addComponent<platform::BoxCollider>(Vec3(0.4f));
    // Kinematic, so gravity and contacts don't push the agent off the line it walks by
    // setPosition.
    agent.addComponent<platform::RigidBody>().setKinematic(true);
    handles.agentAnimators[k] = agent.addComponent<platform::Animator>(
        std::vector<std::string>{std::string(kWalkParameter), std::string(kHandShakeParameter)});
    handles.agentLooks[k] = agent.addComponent<LookAt>();
    agent.addComponent<WalkWhileFlagged>();
    handles.agents[k] = agent;
  }
  // Done after the loop because each agent looks at the other, and the second doesn't exist while
  // the first is being built.
  handles.agentLooks[0]->Target = *handles.agents[1];
  handles.agentLooks[1]->Target = *handles.agents[0];
  meeting.AgentGirl = handles.agents[0];
  meeting.AgentMan = handles.agents[1];

  SceneObject& faderObject = engine.createObject("Fader");
  faderObject.setTag("Fade");
  handles.faderAnimator = faderObject.addComponent<platform::Animator>(
      std::vector<std::string>{kFadeInParameter, kFadeOutParameter});
  handles.fader = faderObject.addComponent<Fader>();
  director.fader = faderObject;

  SceneObject& player = engine.createObject("Player");
  player.setTag("Player");
  handles.player = player;
  director.Player = player;
  SceneObject& playerCamera = engine.createObject("PlayerCamera");
  playerCamera.addComponent<platform::Camera>().setDepth(1.0f);
  handles.playerCamera = playerCamera;
  director.playerCamera = playerCamera;
  SceneObject& diver = engine.createObject("DivePlayer");
  handles.diver = diver;
  director.DivePlayer = diver;

  // One panel serves both the director and the tutorial, so a message from either appears in the
  // same place.
  handles.message = buildMessagePanel(engine);
  director.RuntimeInst = handles.message.panel;

  // Hidden before the component is added, so its texts, delay and panel are in place before
  // anything activates it.
  SceneObject& tutorialObject = hidden(engine.createObject("Tutorial"));
  handles.tutorialObject = tutorialObject;
  director.Tutorial = tutorialObject;
  auto& tutorial = tutorialObject.addComponent<Level1Tutorial>();
  handles.tutorial = tutorial;
  tutorial.message = {"Move", "Aim", "Fire"};
  tutorial.DelayBetweenMessage = kTutorialDelay;
  tutorial.RuntimeInst = handles.message.panel;
}

}  // namespace

CutsceneScene& cutsceneScene() {
  return platform::Engine::current().context().get<CutsceneScene>();
}

// Only registers the builder; no object exists and the record isn't filled until the scene is
// loaded.
void registerCutsceneScene(platform::Engine& engine) {
  engine.scenes().registerScene(std::string(kCutsceneScene), 40, buildCutscene);
}

}  // namespace game::test
