// The story of the first mission, told instead of the helicopter drop: a parked helicopter with
// the agent in it, three framings the cutscene's track calls, the door, the meeting on the road
// where the two agents walk up to each other and shake hands, and then the tutorial while the
// player takes over on the ground.

#include <string>
#include <vector>

#include "cinematics/cutscene_camera_switch.hpp"
#include "cinematics/cutscene_timeline.hpp"
#include "cinematics/level1_cutscene_meet_point.hpp"
#include "cinematics/level1_tutorial.hpp"
#include "cinematics/look_at.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/operations.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "scenes/common/props.hpp"
#include "scenes/gameplay/gameplay_hud.hpp"
#include "scenes/gameplay/gameplay_parts.hpp"
#include "scenes/gameplay/gameplay_tables.hpp"
#include "scenes/gameplay/sequence_skip.hpp"
#include "scenes/gameplay/story_pieces.hpp"
#include "scenes/worlds/world_layout.hpp"

namespace scenes {

namespace {

using platform::SceneObject;
using platform::Vec3;

constexpr float kAgentsApart = 4.0f;  // each agent starts this far from the meeting point

// The track of the cutscene: when it calls each framing.
constexpr double kFramingTimes[] = {0.5, 3.0, 10.0};

SceneObject& agent(SceneObject& parent, std::string name, Vec3 at, float yaw,
                   platform::Color suit) {
  SceneObject& root = parent.createChild(std::move(name));
  root.setPosition(at);
  root.setEulerAngles(Vec3(0.0f, yaw, 0.0f));
  root.setTag(std::string(game::kAgentTag));
  figure(root, "Figure", suit);
  root.addComponent<platform::BoxCollider>(Vec3(0.5f, 1.8f, 0.5f))
      .setCenter(Vec3(0.0f, 0.9f, 0.0f));
  root.addComponent<platform::RigidBody>().setKinematic(true);
  root.addComponent<platform::Animator>(std::vector<std::string>{
      std::string(game::kWalkParameter), std::string(game::kHandShakeParameter)});
  root.addComponent<RootMotionWalk>();
  return root;
}

}  // namespace

game::Level1Tutorial& buildStory(platform::Engine& engine, const GameplayHud& hud,
                                 const PlayerParts& player, const IntroLinks& links) {
  // World places of the story, south-west of the landing zone inside the fence, which the
  // battlefield keeps clear of its props.
  const Vec3 parkedAt = worldLayout(0).parkedHelicopter;
  const Vec3 meetAt = worldLayout(0).meetPoint;
  SceneObject& directorObject = engine.createObject("CutsceneDirector");
  auto& director = directorObject.addComponent<game::CutsceneCameraSwitch>();
  // The helicopter from afar, its nose, and its door.
  director.Pos1 = parkedAt + Vec3(8.0f, 4.0f, 8.0f);
  director.Rot1 = Vec3(15.0f, 225.0f, 0.0f);
  director.Pos2 = parkedAt + Vec3(-3.0f, 2.0f, 6.0f);
  director.Rot2 = Vec3(10.0f, 155.0f, 0.0f);
  director.Pos3 = parkedAt + Vec3(4.5f, 1.8f, -1.5f);
  director.Rot3 = Vec3(11.0f, -62.0f, 0.0f);
  director.MeetPointPos = meetAt + Vec3(0.0f, 2.0f, -7.0f);
  director.MeetPointRot = Vec3(10.0f, 0.0f, 0.0f);
  director.fader = hud.fader;
  director.RuntimeInst = hud.messagePanel;
  director.Player = player.player;
  director.playerCamera = player.view;

  // The rig at the world's origin, so the framings are world places.
  SceneObject& rig = engine.createObject("CutsceneCam");
  director.CutsceneCam = rig;
  SceneObject& cam = rig.createChild("Cam");
  cam.setLocalPosition(director.Pos1);
  cam.setLocalEulerAngles(director.Rot1);
  auto& camera = cam.addComponent<platform::Camera>();
  camera.setDepth(1.0f);
  camera.setClearColor(skyColor(0));
  director.Cam = cam;

  SceneObject& set = engine.createObject("Cutscene");
  director.Cutscene = set;
  auto& track = set.addComponent<game::CutsceneTimeline>();
  track.target = director;
  for (int k = 0; k < 3; ++k) {
    track.events.push_back(
        {kFramingTimes[k], "SwitchCamera", platform::OpArg(static_cast<float>(k + 1))});
  }

  SceneObject& heli = helicopter(set.createChild("ParkedHelicopter"));
  heli.setPosition(parkedAt);
  heli.setEulerAngles(Vec3(0.0f, 0.0f, 0.0f));
  director.Door = helicopterDoor(heli);
  SceneObject& heliGirl = seatedFigure(heli, "HeliGirl", {0.45f, 0.25f, 0.30f, 1.0f});
  heliGirl.setLocalPosition(kCabinSeats[0]);
  heliGirl.setLocalEulerAngles({0.0f, kSeatedYaw, 0.0f});
  director.HeliGirl = heliGirl;

  // The agents face each other across the meeting point; she appears for the meeting.
  SceneObject& meetPoint = set.createChild("MeetPoint");
  meetPoint.setPosition(meetAt);
  meetPoint.addComponent<platform::BoxCollider>(Vec3(1.0f, 2.0f, 1.0f)).setTrigger(true);
  auto& meeting = meetPoint.addComponent<game::Level1CutsceneMeetPoint>();
  meeting.setEnabled(false);
  director.MeetPoint = meetPoint;
  SceneObject& girl = agent(set, "AgentGirl", meetAt + Vec3(-kAgentsApart, 0.0f, 0.0f), 90.0f,
                            {0.45f, 0.25f, 0.30f, 1.0f});
  SceneObject& man = agent(set, "AgentMan", meetAt + Vec3(kAgentsApart, 0.0f, 0.0f), -90.0f,
                           {0.25f, 0.30f, 0.45f, 1.0f});
  girl.setActive(false);
  director.RoadGirl = girl;
  girl.addComponent<game::LookAt>().Target = man;
  man.addComponent<game::LookAt>().Target = girl;
  meeting.AgentGirl = girl;
  meeting.AgentMan = man;

  // Nobody skydives in this mission.
  SceneObject& noDiver = engine.createObject("NoDiver");
  noDiver.setActive(false);
  director.DivePlayer = noDiver;

  SceneObject& tutorialObject = engine.createObject("Tutorial");
  tutorialObject.setActive(false);
  director.Tutorial = tutorialObject;
  auto& tutorial = tutorialObject.addComponent<game::Level1Tutorial>();
  tutorial.message = tutorialLines();
  tutorial.DelayBetweenMessage = 4.0f;
  tutorial.RuntimeInst = hud.messagePanel;

  auto& handOver = directorObject.addComponent<StoryHandOver>();
  handOver.tutorial = tutorialObject;
  handOver.spawning = links.spawning;
  handOver.hud = hud.hud;
  links.skip.story = director;
  links.skip.storyHandOver = handOver;
  return tutorial;
}

}  // namespace scenes
