#pragma once
// The statistics texts of the level-complete panel, and the aiming overlay hidden when they show.

#include <string>
#include <vector>

#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

struct StatsLevelComplete {
  platform::Ref<platform::Text> headShotText;
  platform::Ref<platform::Text> totalKilled;
  platform::Ref<platform::Text> totalReward;
  platform::Ref<platform::Text> tipText;  // carried; nothing writes it
  std::vector<std::string> TipsString;    // carried; nothing reads it
  // Found by its tag a few seconds into the mission.
  platform::Ref<platform::SceneObject> AimCanvas;
};

}  // namespace game
