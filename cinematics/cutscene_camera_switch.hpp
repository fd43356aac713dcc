#pragma once
// The story cutscene of the first mission: the player and the player's camera stay off while
// three story lines type themselves out, a cutscene camera glides through three framings (the
// cutscene's own timeline calls SwitchCamera) and on to a meeting point where two agents meet,
// the door opens and the screen fades; then the player gets control and the tutorial starts. A
// player may skip it: the hand-over then comes at once.

#include <string>
#include <string_view>

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/tweens.hpp"

namespace game {

inline constexpr std::string_view kStoryFirstLine = "We are going to enemy's state for attack";
inline constexpr std::string_view kStorySecondLine =
    "She is 'Bella' the secret agent of this mission";
inline constexpr std::string_view kStoryThirdLine =
    "Meet with Remy our other agent in this enemy's country. he will support you in your mission";

class CutsceneCameraSwitch : public platform::Component {
 public:
  // Local positions and Euler angles (degrees) of the cutscene camera.
  platform::Vec3 Pos1{0.0f}, Pos2{0.0f}, Pos3{0.0f};
  platform::Vec3 Rot1{0.0f}, Rot2{0.0f}, Rot3{0.0f};
  platform::Vec3 MeetPointPos{0.0f}, MeetPointRot{0.0f};
  platform::Ref<platform::SceneObject> Cam;
  platform::Ref<platform::SceneObject> Door;
  platform::Ref<platform::SceneObject> fader;
  // The agent in the helicopter shots and the same agent on the road at the meeting point.
  platform::Ref<platform::SceneObject> HeliGirl;
  platform::Ref<platform::SceneObject> RoadGirl;
  // Carries the meeting, whose component stays disabled until the camera arrives.
  platform::Ref<platform::SceneObject> MeetPoint;
  platform::Ref<platform::SceneObject> RuntimeInst;
  platform::Ref<platform::SceneObject> playerCamera;
  platform::Ref<platform::SceneObject> CutsceneCam;
  platform::Ref<platform::SceneObject> Player;
  platform::Ref<platform::SceneObject> Cutscene;
  // Carries the tutorial, shown at the end.
  platform::Ref<platform::SceneObject> Tutorial;
  platform::Ref<platform::SceneObject> DivePlayer;

  // Called by the cutscene's timeline: exactly 1, 2 or 3 glides to that framing; any other value
  // does nothing. After framing 2 the second story line types; from framing 3 on the cutscene
  // times itself to its end.
  void SwitchCamera(float pos);
  void RuntimeInstructions(const std::string& Inst);
  // Ends the cutscene now with its last step: the player and the player's camera on, the
  // cutscene's camera and set off (its track and the meeting with them), the tutorial on. Once
  // the cutscene has ended this does nothing.
  void handOverNow();
  bool handedOver() const { return handedOver_; }

  const platform::OperationTable& operations() const override;

 protected:
  void onStart() override;

 private:
  platform::Routine storyLineWhenTurned(platform::TweenHandle turn);
  platform::Routine openDoorWhenTurned(platform::TweenHandle turn);
  platform::Routine CompleteCutScene();
  platform::Routine meetWhenArrived(platform::TweenHandle turn);
  void handOver();

  bool handedOver_ = false;
};

}  // namespace game
