#pragma once
// The short pop-in of a dialog's box: from a little small and faint to its size, on the unscaled
// clock (a paused game's dialogs pop in too), each time the box is shown or its panel opens. It
// owns its routine and a control group of its own on the box, so the panel's own group (the
// settings panel opens and closes through one) is left alone.

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/ui/fwd.hpp"

namespace scenes {

class PopIn : public platform::Component {
 public:
  // Starts the pop-in afresh (a panel that opens without being shown again calls it).
  void play();

 protected:
  void onCreate() override;
  void onEnable() override;

 private:
  platform::Routine popping();
  platform::Ref<platform::ControlGroup> group_;
};

}  // namespace scenes
