#pragma once
// The helicopter intro added to the gameplay fixture: a cutscene camera with three framings, the
// door, the message panel, the helicopter, per player (three) a seated figure, a skydiver with a
// "jump" animator flag and its camera (all hidden), per mode a dive point, the fence scenery and
// the parachute button. The heads-up display is the mission's play panel, with a control group;
// the object that is hidden for the intro is the spawner's; the fader is the mission's.

#include <array>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/graphics/fwd.hpp"
#include "platform/ui/fwd.hpp"
#include "tests/cinematics/message_panel_fixture.hpp"
#include "tests/fixtures/gameplay_fixture.hpp"

namespace game {
class CameraPosition;
}

namespace game::test {

inline constexpr int kIntroPlayers = 3;

// The framings, as (position, angles).
inline constexpr platform::Vec3 kIntroPos1{0.0f, 1.5f, 0.5f};
inline constexpr platform::Vec3 kIntroRot1{0.0f, 0.0f, 0.0f};
inline constexpr platform::Vec3 kIntroPos2{1.2f, 1.4f, -0.8f};
inline constexpr platform::Vec3 kIntroRot2{10.0f, 270.0f, 0.0f};
inline constexpr platform::Vec3 kIntroPos3{-0.6f, 1.6f, 1.5f};
inline constexpr platform::Vec3 kIntroRot3{5.0f, 135.0f, 0.0f};
inline constexpr platform::Vec3 kCamStart{0.0f, 3.0f, -4.0f};
inline constexpr platform::Vec3 kDoorClosed{0.9f, 0.2f, -1.2f};

struct IntroScene {
  platform::Ref<CameraPosition> intro;
  platform::Ref<platform::SceneObject> cam;
  platform::Ref<platform::Camera> camCamera;
  platform::Ref<platform::SceneObject> door;
  MessagePanel message;
  platform::Ref<platform::SceneObject> helicopter;
  platform::Ref<platform::SceneObject> hud;
  platform::Ref<platform::ControlGroup> hudGroup;
  platform::Ref<platform::SceneObject> fence;
  platform::Ref<platform::SceneObject> parachuteButton;
  std::vector<platform::Ref<platform::SceneObject>> seated;
  std::vector<platform::Ref<platform::SceneObject>> divers;
  std::vector<platform::Ref<platform::Animator>> diverAnimators;
  std::vector<platform::Ref<platform::SceneObject>> diveCameras;
  std::array<platform::Ref<platform::SceneObject>, kModes> divePoints;
};

IntroScene& introScene();

// The gameplay fixture with the intro in it.
GameplaySetup introSetup();

}  // namespace game::test
