/*
 * Looks up a widget's target each time the link fires and hands it either the fixed argument or
 * the widget's current value.
 */
#include "platform/ui/binding.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

void runBinding(const Binding& binding, const Component& owner, const OpArg& value) {
  Component* target = binding.target.get();
  if (!target) {
    // The widget's own log takes the error, as no target is left.
    owner.log().error(owner.typeName() + " of '" + owner.object().name() + "' has a binding to '" +
                      binding.operation + "' whose target is gone");
    return;
  }
  target->invoke(binding.operation, binding.passValue ? value : binding.argument);
}

}  // namespace platform
