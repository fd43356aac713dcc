#pragma once
// A panel a button opens and closes (the message and store panels, the exit dialog, the settings
// panel): placed on the panel's own object. A panel with a control group is faded in and out
// through it and stays active, so what it carries keeps running (the settings panel stays
// registered while it is closed); any other panel is shown and hidden.

#include "platform/engine/component.hpp"

namespace scenes {

class Panel : public platform::Component {
 public:
  void Open();
  void Close();
  bool isOpen() const;

  const platform::OperationTable& operations() const override;
};

}  // namespace scenes
