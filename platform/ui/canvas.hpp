#pragma once
// The root of a screen of widgets: the rect everything under it is laid out in (the reference
// resolution, landscape) and its place among other canvases (higher sort orders draw on top).

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"
#include "platform/ui/rect.hpp"

namespace platform {

class Canvas final : public Component {
 public:
  static constexpr Vec2 kDefaultReferenceResolution{1920.0f, 1080.0f};

  Vec2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(Vec2 size) { referenceResolution_ = size; }
  // Among canvases of the same sort order, the one created later draws on top.
  int sortOrder() const { return sortOrder_; }
  void setSortOrder(int order) { sortOrder_ = order; }

  Rect rect() const { return {0.0f, 0.0f, referenceResolution_.x, referenceResolution_.y}; }

 protected:
  // Joins the widget index, which lists the canvases to draw.
  void onCreate() final;

 private:
  Vec2 referenceResolution_ = kDefaultReferenceResolution;
  int sortOrder_ = 0;
};

}  // namespace platform
