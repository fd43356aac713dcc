#pragma once
// The loading screen between the menus and a mission: whatever was chosen before, it starts
// loading the gameplay scene 5 seconds after it opens.

#include "platform/engine/component.hpp"
#include "platform/engine/routine.hpp"

namespace game {

inline constexpr double kLoadingScreenSeconds = 5.0;

class loadingScenScript : public platform::Component {
 public:
  platform::Routine LoadScene();

 protected:
  void onStart() override;
};

}  // namespace game
