#pragma once
// The mode and mission selection screens. For now only the mode index they hand to the gameplay
// scene exists: it picks the entry of the gameplay scene's per-mode lists (environment scenes,
// dive points, briefing texts).

#include "platform/engine/component.hpp"

namespace game {

class Nyx_LevelSelection : public platform::Component {
 public:
  // One value for the whole run, 0 when it starts; a mode button sets it.
  static int& ModeNum();
};

}  // namespace game
