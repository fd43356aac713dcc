#pragma once
// Keeps its object (with everything under it) across scene loads, from the start of its scene.

#include "platform/engine/component.hpp"

namespace game {

class DontDestroy : public platform::Component {
 protected:
  void onStart() override;
};

}  // namespace game
