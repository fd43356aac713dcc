#pragma once
// The framework splash screen that opens the app: it starts the run (game time, sound, the save
// file) and moves on to the main menu after `waitTime` seconds.

#include "platform/engine/component.hpp"
#include "platform/engine/routine.hpp"

namespace game {

class Nyx_SplashScreen : public platform::Component {
 public:
  float waitTime = 3.0f;

  void InitGame();
  // Waits `waitTime` seconds, then starts loading the main menu in the background.
  platform::Routine LoadScene();

  const platform::OperationTable& operations() const override;

 protected:
  void onStart() override;
};

}  // namespace game
