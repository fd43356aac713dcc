#pragma once
// Shows a widget where its transform says: widgets are placed by their layout rect, but the coin
// overlay's coins fly by moving their transforms, so this adds the object's local position, in
// canvas units per transform unit, to the rect it was given.

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace scenes {

class TransformOnCanvas : public platform::Component {
 public:
  float unitsPerMetre = 100.0f;

 protected:
  void onStart() override;
  void onLateUpdate() override;

 private:
  platform::Vec2 placed_{0.0f};
  platform::Vec2 startOffset_{0.0f};
};

}  // namespace scenes
