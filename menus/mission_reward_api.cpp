#include "menus/mission_reward_api.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/engine/ref.hpp"

namespace game {

namespace {

struct MissionRegistration {
  platform::Ref<MissionRewardApi> Instance;
};

}  // namespace

MissionRewardApi* MissionRewardApi::Registered() {
  return platform::Engine::current().context().get<MissionRegistration>().Instance.get();
}

void MissionRewardApi::RegisterAsMission() {
  engine().context().get<MissionRegistration>().Instance = this;
}

}  // namespace game
