#pragma once
// A button's way to a screen that no game component leads to (the character shop from the main
// menu): a fade to the scene named by the button's argument.

#include <string>

#include "platform/engine/component.hpp"

namespace scenes {

class SceneLink : public platform::Component {
 public:
  void OpenScene(const std::string& sceneName);

  const platform::OperationTable& operations() const override;
};

}  // namespace scenes
