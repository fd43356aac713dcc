/*
 * Runs the helicopter intro as a chain of timed routines that ends in the jump. onStart sets up
 * the scene for the chosen player and mode, then starts the camera schedule; framing 2 leads to
 * the briefing, framing 3 to the door, the fade and the jump. jumpNow cuts the chain short. Both
 * ways end in jump(), and jumped_ keeps them from dropping the player twice and the intro from
 * starting after a drop.
 */
#include "cinematics/camera_position.hpp"

#include "cinematics/camera_framing.hpp"
#include "cinematics/fader.hpp"
#include "cinematics/helicopter_door.hpp"
#include "cinematics/message_panel.hpp"
#include "cinematics/scene_steps.hpp"
#include "core/game_modes.hpp"
#include "core/nyx_game_manager.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/ui/control_group.hpp"

namespace game {

namespace {

// The waits add up: framing 2 at 3 s, framing 1 at 3 + 8 = 11 s, framing 3 at 11 + 8 = 19 s.
// Changing one shifts everything after it, the door and the jump included.
constexpr double kFirstFramingSeconds = 3.0;
constexpr double kFramingHoldSeconds = 8.0;
constexpr double kJumpAfterFadeSeconds = 2.0;

int chosenPlayer() {
  return Nyx_GameManager::Instance().currentPlayerIndex;
}

}  // namespace

const platform::OperationTable& CameraPosition::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("SwitchCamera", &CameraPosition::SwitchCamera)
        .add("DelayFunctionCall", &CameraPosition::DelayFunctionCall)
        .add("RuntimeInstructions", &CameraPosition::RuntimeInstructions);
    return t;
  }();
  return table;
}

void CameraPosition::onStart() {
  const int player = chosenPlayer();
  const int mode = modeIndex();
  setShown(*this, FenceEnvironment, false, "FenceEnvironment");
  if (platform::SceneObject* seated =
          entryOf(*this, PlayerInHeli, player, "PlayerInHeli", "player"))
    seated->setActive(true);
  setShown(*this, SpawnPointScriptObj, false, "SpawnPointScriptObj");

  DivePlayer = entryOf(*this, PlayersToDive, player, "PlayersToDive", "player");
  divePointTostore = entryOf(*this, DiveSpawnPoints, mode, "DiveSpawnPoints", "the mode index");
  // Without a diver or a dive point for this mode, the diver stays where it already stands.
  if (DivePlayer && divePointTostore) {
    DivePlayer->setPosition(divePointTostore->position());
    DivePlayer->setRotation(divePointTostore->rotation());
  }

  // Hidden by opacity only: the display stays in place for the parachute to bring back.
  if (platform::SceneObject* hud =
          required(*this, CanvasGame, "CanvasGame", "the heads-up display stays visible")) {
    if (auto* group = hud->getComponent<platform::ControlGroup>())
      group->setAlpha(0.0f);
    else
      log().error("CameraPosition.CanvasGame '" + hud->name() +
                  "' has no control group; the heads-up display stays visible");
  }

  // A drop that began at once (a retried mission) has no intro left to run.
  if (!jumped_)
    startRoutine(DelayINCameraPositions());
}

platform::Routine CameraPosition::DelayINCameraPositions() {
  co_await platform::seconds(kFirstFramingSeconds);
  SwitchCamera(2);  // 3 s; the briefing starts typing at 4 s
  co_await platform::seconds(kFramingHoldSeconds);
  SwitchCamera(1);  // 11 s
  co_await platform::seconds(kFramingHoldSeconds);
  SwitchCamera(3);  // 19 s; the door opens from 20 s and the jump comes at 23 s
}

// Framings count from 1, so pos 2 reads index 1, which is Pos2 and Rot2. Other numbers do nothing.
// Without a camera the call ends early too, so neither the briefing nor the door sequence starts,
// and the intro does not reach its jump.
void CameraPosition::SwitchCamera(int pos) {
  if (pos < 1 || pos > 3)
    return;
  platform::SceneObject* camera = required(*this, Cam, "Cam", "the camera stays where it is");
  if (camera == nullptr)
    return;
  const platform::Vec3 positions[] = {Pos1, Pos2, Pos3};
  const platform::Vec3 angles[] = {Rot1, Rot2, Rot3};
  const auto k = static_cast<std::size_t>(pos - 1);
  const platform::TweenHandle turn = glideToFraming(*this, *camera, positions[k], angles[k]);
  if (pos == 2) {
    // A routine waits for the turn, so this call returns while the camera is still moving.
    startRoutine(briefWhenTurned(turn));
  } else if (pos == 3) {
    setShown(*this, Door, true, "Door");
    startRoutine(openDoorWhenTurned(turn));
  }
}

void CameraPosition::DelayFunctionCall() {
  SwitchCamera(2);
}

void CameraPosition::RuntimeInstructions(const std::string& Inst) {
  showRuntimeMessage(*this, RuntimeInst, Inst);
}

platform::Routine CameraPosition::briefWhenTurned(platform::TweenHandle turn) {
  co_await turn;
  RuntimeInstructions(std::string(kBriefingLine));
}

platform::Routine CameraPosition::openDoorWhenTurned(platform::TweenHandle turn) {
  co_await turn;                                                 // 20 s: the camera faces the door
  co_await slideDoor(*this, Door, kDoorFirstAxis, kDoorOpenX);   // 20.5 s
  co_await slideDoor(*this, Door, kDoorSecondAxis, kDoorOpenZ);  // 21 s: covered for 4 s
  // The fade is not awaited, so the 2 s before the jump count from its start: 21 + 2 = 23 s.
  fadeScreen(*this, fader, kDoorFadeSeconds);
  startRoutine(DelayINJump());
}

platform::Routine CameraPosition::DelayINJump() {
  setShown(*this, RuntimeInst, true, "RuntimeInst");
  co_await platform::seconds(kJumpAfterFadeSeconds);  // 23 s: the jump
  // SwitchCamera(3) is also an operation, so two door sequences can be under way; the first to get
  // here jumps.
  if (!jumped_)
    jump();
}

void CameraPosition::jumpNow() {
  if (jumped_)
    return;
  // Stopped first, or the remaining framings, the door and the fade would still play after the
  // drop. The briefing may be among what is stopped, so it is shown here directly.
  stopAllRoutines();
  RuntimeInstructions(std::string(kBriefingLine));
  jump();
}

void CameraPosition::jump() {
  jumped_ = true;
  const int player = chosenPlayer();
  setShown(*this, Helicopter, false, "Helicopter");
  // Looked up again instead of using DivePlayer, which onStart fills in and a drop at once may
  // precede.
  if (platform::SceneObject* diver =
          entryOf(*this, PlayersToDive, player, "PlayersToDive", "player")) {
    diver->setActive(true);
    if (auto* animator = diver->getComponentInChildren<platform::Animator>())
      animator->setBool(kJumpParameter, true);
    else
      log().error("'" + diver->name() + "' has no animator; the skydiver does not jump");
  }
  if (platform::SceneObject* camera =
          entryOf(*this, DivePlayerCameras, player, "DivePlayerCameras", "player"))
    camera->setActive(true);
  setShown(*this, ParachuteBtn, true, "ParachuteBtn");
}

}  // namespace game
