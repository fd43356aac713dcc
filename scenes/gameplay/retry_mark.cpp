#include "scenes/gameplay/retry_mark.hpp"

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/operations.hpp"
#include "platform/engine/process_context.hpp"

namespace scenes {

namespace {

struct RetryState {
  bool retried = false;
};

}  // namespace

const platform::OperationTable& RetryMark::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add(std::string(kMarkRetryOperation), &RetryMark::MarkRetry);
    return t;
  }();
  return table;
}

void RetryMark::MarkRetry() {
  engine().context().get<RetryState>().retried = true;
}

bool takeRetryMark(platform::Engine& engine) {
  RetryState& state = engine.context().get<RetryState>();
  const bool retried = state.retried;
  state.retried = false;
  return retried;
}

}  // namespace scenes
