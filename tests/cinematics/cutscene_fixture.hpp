#pragma once
// The first mission's story cutscene as a scene of its own ("StoryCutscene"): a director, its
// timeline calling SwitchCamera 1, 2 and 3 at kFramingTimes, a cutscene camera in its rig, the
// door, a fader, the two agent figures, the meeting point with its trigger volume and two agents
// that walk (a step along their facing while "isWalk" is set) towards each other, the player and
// the player's camera, the skydiver, and the tutorial with three lines (hidden until the end).

#include <array>
#include <string_view>

#include "platform/engine/fwd.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/graphics/fwd.hpp"
#include "tests/cinematics/message_panel_fixture.hpp"

namespace game {
class CutsceneCameraSwitch;
class CutsceneTimeline;
class Fader;
class Level1CutsceneMeetPoint;
class Level1Tutorial;
class LookAt;
}  // namespace game

namespace game::test {

inline constexpr std::string_view kCutsceneScene = "StoryCutscene";
// When the cutscene's timeline calls SwitchCamera(1), (2) and (3), from the scene's first frame:
// each story line has finished and hidden itself before the next comes.
inline constexpr std::array<double, 3> kFramingTimes = {1.0, 13.0, 28.0};
inline constexpr platform::Vec3 kMeetPointPos{4.0f, 1.7f, 2.0f};
inline constexpr platform::Vec3 kMeetPointRot{0.0f, 200.0f, 0.0f};
inline constexpr float kTutorialDelay = 4.0f;
// The agents start this far from the meeting point's centre, on either side, and walk at 1 m/s.
inline constexpr float kAgentStartDistance = 3.0f;

struct CutsceneScene {
  platform::Ref<CutsceneCameraSwitch> director;
  platform::Ref<CutsceneTimeline> timeline;
  platform::Ref<platform::SceneObject> rig;  // CutsceneCam
  platform::Ref<platform::SceneObject> cam;
  platform::Ref<platform::SceneObject> set;  // Cutscene
  platform::Ref<platform::SceneObject> door;
  platform::Ref<Fader> fader;
  platform::Ref<platform::Animator> faderAnimator;
  platform::Ref<platform::SceneObject> heliGirl;
  platform::Ref<platform::SceneObject> roadGirl;
  platform::Ref<Level1CutsceneMeetPoint> meeting;
  std::array<platform::Ref<platform::SceneObject>, 2> agents;  // AgentGirl, AgentMan
  std::array<platform::Ref<platform::Animator>, 2> agentAnimators;
  std::array<platform::Ref<LookAt>, 2> agentLooks;
  platform::Ref<platform::SceneObject> player;
  platform::Ref<platform::SceneObject> playerCamera;
  platform::Ref<platform::SceneObject> diver;
  platform::Ref<platform::SceneObject> tutorialObject;
  platform::Ref<Level1Tutorial> tutorial;
  MessagePanel message;
};

CutsceneScene& cutsceneScene();

// Registers "StoryCutscene".
void registerCutsceneScene(platform::Engine& engine);

}  // namespace game::test
