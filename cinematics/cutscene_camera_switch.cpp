/*
 * Plays the story cutscene as a chain of routines that each wait on a glide, a door slide or game
 * time, so calls return at once. SwitchCamera drives it from outside: framing 2 leads to the
 * second story line, and framing 3 starts openDoorWhenTurned, which starts CompleteCutScene, which
 * ends in handOver. handOverNow takes a shortcut to that same last step, and handedOver_ keeps it
 * from running again after either ending.
 */
#include "cinematics/cutscene_camera_switch.hpp"

#include "cinematics/camera_framing.hpp"
#include "cinematics/fader.hpp"
#include "cinematics/helicopter_door.hpp"
#include "cinematics/level1_cutscene_meet_point.hpp"
#include "cinematics/message_panel.hpp"
#include "cinematics/scene_steps.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

namespace {

// Counted from the start of the four-second door fade: the camera leaves at 2.5 s and its
// one-second glide ends at 3.5 s, half a second before the screen uncovers.
constexpr double kMeetPointAfterFadeSeconds = 2.5;
// From the glide to the meeting point to the second fade.
constexpr double kMeetingSeconds = 10.0;
constexpr float kEndFadeSeconds = 4.0f;
// The hand-over comes while the screen is still covered.
constexpr double kHandOverAfterFadeSeconds = 1.5;

}  // namespace

const platform::OperationTable& CutsceneCameraSwitch::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("SwitchCamera", &CutsceneCameraSwitch::SwitchCamera)
        .add("RuntimeInstructions", &CutsceneCameraSwitch::RuntimeInstructions);
    return t;
  }();
  return table;
}

void CutsceneCameraSwitch::onStart() {
  setShown(*this, playerCamera, false, "playerCamera");
  setShown(*this, Player, false, "Player");
  RuntimeInstructions(std::string(kStoryFirstLine));
  setShown(*this, DivePlayer, false, "DivePlayer");
}

void CutsceneCameraSwitch::SwitchCamera(float pos) {
  // The timeline passes whole framings; anything in between is not one of them.
  const int framing = pos == 1.0f ? 1 : pos == 2.0f ? 2 : pos == 3.0f ? 3 : 0;
  if (framing == 0)
    return;
  platform::SceneObject* camera = required(*this, Cam, "Cam", "the camera stays where it is");
  if (camera == nullptr)
    return;
  const platform::Vec3 positions[] = {Pos1, Pos2, Pos3};
  const platform::Vec3 angles[] = {Rot1, Rot2, Rot3};
  const auto k = static_cast<std::size_t>(framing - 1);
  const platform::TweenHandle turn = glideToFraming(*this, *camera, positions[k], angles[k]);
  if (framing == 2) {
    startRoutine(storyLineWhenTurned(turn));
  } else if (framing == 3) {
    // Shown while the camera is still turning, so it is in place before the slides start.
    setShown(*this, Door, true, "Door");
    startRoutine(openDoorWhenTurned(turn));
  }
}

void CutsceneCameraSwitch::RuntimeInstructions(const std::string& Inst) {
  showRuntimeMessage(*this, RuntimeInst, Inst);
}

platform::Routine CutsceneCameraSwitch::storyLineWhenTurned(platform::TweenHandle turn) {
  co_await turn;
  RuntimeInstructions(std::string(kStorySecondLine));
}

platform::Routine CutsceneCameraSwitch::openDoorWhenTurned(platform::TweenHandle turn) {
  co_await turn;  // 1 s after framing 3: the camera faces the door
  co_await slideDoor(*this, Door, kDoorFirstAxis, kDoorOpenX);   // 1.5 s
  co_await slideDoor(*this, Door, kDoorSecondAxis, kDoorOpenZ);  // 2 s: covered for 4 s
  fadeScreen(*this, fader, kDoorFadeSeconds);
  // Started in the same step as the fade, so the waits in it count from the moment the screen is
  // covered.
  startRoutine(CompleteCutScene());
}

platform::Routine CutsceneCameraSwitch::CompleteCutScene() {
  co_await platform::seconds(kMeetPointAfterFadeSeconds);  // 4.5 s: under the cover
  setShown(*this, HeliGirl, false, "HeliGirl");
  setShown(*this, RoadGirl, true, "RoadGirl");
  if (platform::SceneObject* camera =
          required(*this, Cam, "Cam", "the camera does not go to the meeting point")) {
    // 5.5 s, when the camera arrives: the agents walk and the third line types.
    startRoutine(meetWhenArrived(glideToFraming(*this, *camera, MeetPointPos, MeetPointRot)));
  }
  // Runs alongside the glide and the meeting, since meetWhenArrived is a routine of its own: the
  // ten seconds count from 4.5 s, even with no camera to move.
  co_await platform::seconds(kMeetingSeconds);  // 14.5 s
  fadeScreen(*this, fader, kEndFadeSeconds);
  co_await platform::seconds(kHandOverAfterFadeSeconds);  // 16 s
  handOver();
}

void CutsceneCameraSwitch::handOverNow() {
  if (handedOver_)
    return;
  // Must come before handOver: a CompleteCutScene still waiting would otherwise wake later, fade
  // the screen and hand over a second time.
  stopAllRoutines();
  handOver();
}

void CutsceneCameraSwitch::handOver() {
  handedOver_ = true;
  setShown(*this, playerCamera, true, "playerCamera");
  setShown(*this, Player, true, "Player");
  setShown(*this, CutsceneCam, false, "CutsceneCam");
  setShown(*this, Cutscene, false, "Cutscene");
  setShown(*this, Tutorial, true, "Tutorial");
}

// Enabling the component is what starts the meeting. The third line stands outside that check, so
// it types even when the agents cannot meet.
platform::Routine CutsceneCameraSwitch::meetWhenArrived(platform::TweenHandle turn) {
  co_await turn;
  if (platform::SceneObject* meeting =
          required(*this, MeetPoint, "MeetPoint", "the agents do not meet")) {
    if (auto* meet = meeting->getComponent<Level1CutsceneMeetPoint>())
      meet->setEnabled(true);
    else
      log().error("CutsceneCameraSwitch.MeetPoint '" + meeting->name() +
                  "' has no meeting; the agents do not meet");
  }
  RuntimeInstructions(std::string(kStoryThirdLine));
}

}  // namespace game
