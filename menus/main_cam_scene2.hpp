#pragma once
// The camera of the second demonstration scene: its button fades back to the first one.

#include "platform/engine/component.hpp"

namespace game {

class MainCamScene2 : public platform::Component {
 public:
  void OpenScene1Button();

  const platform::OperationTable& operations() const override;
};

}  // namespace game
