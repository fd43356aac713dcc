#pragma once
// Glides a camera towards one of several viewpoints, closing a share of the distance and of each
// angle every frame (turning the shorter way), and lets a control switch the viewpoint. It never
// stops; it only gets closer.

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace game {

class CameraController : public platform::Component {
 public:
  std::vector<platform::Ref<platform::SceneObject>> playerViews;
  // Share of the way closed per second of game time; a frame closes at most all of it.
  float transitionSpeed = 0.0f;
  platform::Ref<platform::SceneObject> currentView;

  // Approaches viewpoint `playerToView`; one that is not in the list is a line and changes nothing.
  void ChangePlayer(int playerToView);

  const platform::OperationTable& operations() const override;

 protected:
  void onStart() override;
  void onLateUpdate() override;
};

}  // namespace game
