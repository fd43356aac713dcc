#pragma once
// Whether the mission about to be built is one the player plays again (RETRY after a loss, REPLAY
// after a win, RESTART from the pause menu): such a mission starts with the drop, without the
// story or the helicopter intro the player has just seen. The mark lives for the run and is
// taken by the next build of the gameplay scene.

#include <string_view>

#include "platform/engine/component.hpp"
#include "platform/engine/fwd.hpp"

namespace scenes {

inline constexpr std::string_view kMarkRetryOperation = "MarkRetry";

// Bound beside the mission manager's replay on its buttons.
class RetryMark : public platform::Component {
 public:
  void MarkRetry();

  const platform::OperationTable& operations() const override;
};

// Whether the next mission is played again; the mark is cleared by the reading.
bool takeRetryMark(platform::Engine& engine);

}  // namespace scenes
