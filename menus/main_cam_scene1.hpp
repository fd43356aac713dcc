#pragma once
// The camera of the first demonstration scene: its button fades over to the second one.

#include "platform/engine/component.hpp"

namespace game {

class MainCamScene1 : public platform::Component {
 public:
  void OpenScene2Button();

  const platform::OperationTable& operations() const override;
};

}  // namespace game
