#pragma once
// A widget's link to an operation of a scene component, by the operation's declared name, with
// an optional fixed argument or the widget's new value.

#include <string>
#include <utility>

#include "platform/engine/component.hpp"
#include "platform/engine/operations.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

struct Binding {
  Ref<Component> target;
  std::string operation;
  // Fixed argument (none by default).
  OpArg argument{};
  // Pass the widget's new value (a toggle's bool, a slider's float, a dropdown's int) instead
  // of the fixed argument.
  bool passValue = false;

  static Binding passingValue(Ref<Component> target, std::string operation) {
    return Binding{std::move(target), std::move(operation), {}, true};
  }
};

// Runs `binding` for `owner` (the widget) with the widget's `value`: the target's operation by
// name, where Component::invoke turns an unknown name or a wrong argument into its error line.
// A target that is gone is an error line too. Either way nothing else happens.
void runBinding(const Binding& binding, const Component& owner, const OpArg& value);

}  // namespace platform
