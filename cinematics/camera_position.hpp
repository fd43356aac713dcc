#pragma once
// The helicopter intro of a mission: the chosen character sits in the helicopter while the
// cutscene camera glides through three framings, the briefing types itself out, the door slides
// open, the screen fades and the character leaps into a skydive. The parachute takes over from
// there. The intro runs on game time; a player who has seen it may cut it short: the jump then
// comes at once, with everything the intro would have done by then done.

#include <string>
#include <string_view>
#include <vector>
#include "core/parachute_api.hpp"

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/tweens.hpp"

namespace game {

inline constexpr std::string_view kBriefingLine =
    "This is a secret mission and you are the secret agent of this mission";

class CameraPosition : public platform::Component {
 public:
  // The cutscene camera; its local position and rotation are animated.
  platform::Ref<platform::SceneObject> Cam;
  platform::Ref<platform::SceneObject> Door;
  // The message panel; its first child carries the text widget and the typewriter.
  platform::Ref<platform::SceneObject> RuntimeInst;
  // Carries the screen fade.
  platform::Ref<platform::SceneObject> fader;
  platform::Ref<platform::SceneObject> Helicopter;
  // Local positions and Euler angles (degrees) of the camera for framings 1, 2 and 3.
  platform::Vec3 Pos1{0.0f}, Pos2{0.0f}, Pos3{0.0f};
  platform::Vec3 Rot1{0.0f}, Rot2{0.0f}, Rot3{0.0f};
  // By the mode index ModeNum: where the skydive starts.
  std::vector<platform::Ref<platform::SceneObject>> DiveSpawnPoints;
  // The heads-up display; its control group is made fully transparent for the intro.
  platform::Ref<platform::SceneObject> CanvasGame;
  // By player index: the seated character, the skydiver (with a "jump" animator flag) and the
  // camera that follows the skydiver.
  std::vector<platform::Ref<platform::SceneObject>> PlayerInHeli;
  std::vector<platform::Ref<platform::SceneObject>> PlayersToDive;
  std::vector<platform::Ref<platform::SceneObject>> DivePlayerCameras;
  // Hidden for the intro; the landing shows them again.
  platform::Ref<platform::SceneObject> SpawnPointScriptObj;
  platform::Ref<platform::SceneObject> FenceEnvironment;
  platform::Ref<platform::SceneObject> ParachuteBtn;
  // Working fields: the chosen player's skydiver and the chosen dive point.
  platform::Ref<platform::SceneObject> DivePlayer;
  platform::Ref<platform::SceneObject> divePointTostore;

  // Glides the camera to framing 1, 2 or 3 (any other value does nothing). After framing 2 the
  // briefing types; framing 3 shows the door and, once the camera has turned, opens it.
  void SwitchCamera(int pos);
  void DelayFunctionCall();
  void RuntimeInstructions(const std::string& Inst);
  // Ends the intro's timeline and jumps now: the camera's glides and the door's slides end where
  // they are (the helicopter that carries them goes), the briefing line is typed again for the
  // drop, and the skydiver, its camera and the parachute button show as at the jump. Once the
  // jump has come this does nothing.
  void jumpNow();
  bool jumped() const { return jumped_; }

  const platform::OperationTable& operations() const override;

 protected:
  void onStart() override;

 private:
  platform::Routine DelayINCameraPositions();
  platform::Routine briefWhenTurned(platform::TweenHandle turn);
  platform::Routine openDoorWhenTurned(platform::TweenHandle turn);
  platform::Routine DelayINJump();
  void jump();

  bool jumped_ = false;
};

}  // namespace game
