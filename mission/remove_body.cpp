#include "mission/remove_body.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

namespace {
constexpr double kBodyRemovalSeconds = 2.0;
}

void RemoveBody::onStart() {
  startRoutine(DelayInDestroyObj());
}

platform::Routine RemoveBody::DelayInDestroyObj() {
  co_await platform::seconds(kBodyRemovalSeconds);
  if (!IsParent) {
    object().destroy();
  } else if (parentObj) {
    parentObj->destroy();
  } else {
    // The body still goes: leaving it would keep the spawner from ever seeing the level empty.
    log().error("RemoveBody on '" + object().name() +
                "' has IsParent set but no parentObj; removing the body itself");
    object().destroy();
  }
}

}  // namespace game
