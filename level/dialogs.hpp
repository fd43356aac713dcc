#pragma once
// The dialogs and labels of the gameplay interface that the level controller drives.

#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace game {

struct Dialogs {
  platform::Ref<platform::SceneObject> levelComplete;
  platform::Ref<platform::SceneObject> levelFail;
  // Shown instead of levelComplete when the won level is the last playable one.
  platform::Ref<platform::SceneObject> gameComplete;
  // The fail-reason area of the failed dialog, shown only with a reason.
  platform::Ref<platform::SceneObject> reasonObject;
  // Shown just before another scene is loaded.
  platform::Ref<platform::SceneObject> loadingScreen;
  // The countdown display, shown only in levels with a countdown.
  platform::Ref<platform::SceneObject> timer;
  platform::Ref<platform::Text> levelFailText;
  // Minutes and seconds left, as "02:05".
  platform::Ref<platform::Text> timerText;
  platform::Ref<platform::Text> instructionText;
  // The fail reason's icon; its object is hidden when the reason has none.
  platform::Ref<platform::Image> levelFailLogo;
};

}  // namespace game
