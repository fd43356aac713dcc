/*
 * Stores and looks up the current mission in the engine's shared-instance slot, where a later
 * registration replaces an earlier one.
 */
#include "menus/mission_reward_api.hpp"

#include "platform/engine/shared_instance.hpp"

namespace game {

MissionRewardApi* MissionRewardApi::Registered() {
  return platform::SharedInstance<MissionRewardApi>::get();
}

void MissionRewardApi::RegisterAsMission() {
  platform::SharedInstance<MissionRewardApi>::set(*this);
}

}  // namespace game
