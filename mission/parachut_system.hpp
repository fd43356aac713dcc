#pragma once
// A player's fall from the helicopter, on that player's falling body: the parachute opens from
// the mission's button or in a zone tagged "Parachute" and slows the fall; a zone tagged "Fade"
// lower down fades the screen and shows the fence surroundings; the first touch of the ground
// ends the insertion: the body stops, the parachute and its button go, and a second later the
// heads-up display is back, the spawning object shows, and the body and the helicopter are put
// away. Landing without ever opening the parachute runs the same way. A player who skips the drop
// lands at once where the body is, with the hand-over done in the same moment.

#include "core/parachute_api.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace platform {
class RigidBody;
class Animator;
}  // namespace platform

namespace game {

inline constexpr std::string_view kParachuteZoneTag = "Parachute";
inline constexpr std::string_view kFadeZoneTag = "Fade";

class Parachut_system : public ParachuteApi {
 public:
  platform::Ref<platform::SceneObject> parachute;
  platform::Ref<platform::SceneObject> button;
  platform::Ref<platform::SceneObject> fader;
  platform::Ref<platform::RigidBody> player;
  int DragSpeed = 3;
  platform::Ref<platform::Animator> Anm;
  platform::Ref<platform::SceneObject> Heli;
  // The heads-up display; carries a ControlGroup whose alpha the intro set to 0.
  platform::Ref<platform::SceneObject> CanvasPlayer;
  platform::Ref<platform::SceneObject> SpawnPointScriptObj;
  platform::Ref<platform::SceneObject> FenceEnvironment;

  void Openparachute() override;
  bool landed() const { return landed_; }
  // The landing is over and the mission has the player: the display, the spawning shown.
  bool handedOver() const { return handedOver_; }
  // Ends the drop now, as the full fall would have ended it: the fence surroundings shown (the
  // fade zone's part), the body landed where it is, and the hand-over without its second's wait.
  // Does nothing once handed over.
  void landNow();

  const platform::OperationTable& operations() const override;

 protected:
  void onTriggerEnter(const platform::Contact& other) override;
  void onCollisionEnter(const platform::Contact& other) override;

 private:
  platform::Routine delayInGameStrat();
  void touchDown();
  void handOver();

  bool landed_ = false;
  bool handedOver_ = false;
};

}  // namespace game
