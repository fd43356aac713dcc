#pragma once
// Where a widget's object sits in its parent's rect: anchors (fractions of the parent rect),
// a pivot (a fraction of its own rect), a size beyond the anchors and a position of the pivot.

#include "platform/engine/component.hpp"
#include "platform/engine/fwd.hpp"
#include "platform/engine/math.hpp"
#include "platform/ui/rect.hpp"

namespace platform {

class LayoutRect final : public Component {
 public:
  // Anchors at min = max pin the rect to one point of the parent; apart, they stretch it
  // with the parent, and the size delta is what it has beyond the anchored area.
  Vec2 anchorMin() const { return anchorMin_; }
  void setAnchorMin(Vec2 a) { anchorMin_ = a; }
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchorMax(Vec2 a) { anchorMax_ = a; }
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  // The point of the rect that the anchored position places, (0, 0) bottom left.
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 p) { pivot_ = p; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 s) { sizeDelta_ = s; }
  // The pivot's offset from the anchors' reference point (the point of the anchored area at
  // the pivot's fractions).
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }

  // The rect on the canvas, laid out in the rect of the nearest ancestor with a LayoutRect or a
  // Canvas. On a canvas's own object it is the canvas's rect; outside any canvas the parent rect
  // is empty. The transform's scale and rotation play no part.
  Rect rect() const;

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100.0f, 100.0f};
  Vec2 anchoredPosition_{0.0f, 0.0f};
};

// The rect of `object` as a parent lays out its children: its canvas's rect, its LayoutRect's,
// or the empty rect when it has neither.
Rect layoutRectOf(const SceneObject& object);

}  // namespace platform
