#pragma once
// Leads to the advertising test scene "SampleScene" 5 seconds after its scene starts.

#include "platform/engine/component.hpp"
#include "platform/engine/routine.hpp"

namespace game {

inline constexpr double kSplashSeconds = 5.0;

class Splash : public platform::Component {
 public:
  platform::Routine LoadSampleScene();

 protected:
  void onStart() override;
};

}  // namespace game
