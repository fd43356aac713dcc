#pragma once
// Which widgets on a screen lie over each other though they are not meant to. What a player reads
// or presses (texts, controls, pictures, bars, the mini-map) must not overlap anything else of
// the kind, with three exceptions meant by the layout: a widget on or in another (a label on its
// button, a bar's fill on its track), the parts of one control (a tile's number and its lock),
// and whatever lies under an open dialog's dim (the dialog is there to cover it). Surfaces (the
// backdrops, panels and plates, the dims, the plain rectangles of the display) carry the rest and
// may lie under anything; an Overlay (the flying coins) is drawn over everything on purpose.

#include <string>
#include <vector>

#include "app/driver/widget_lookup.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/minimap_display.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"
#include "scenes/common/dialog_layer.hpp"

namespace scenes::test {

inline bool isSurface(const platform::Widget& w) {
  const auto* image = dynamic_cast<const platform::Image*>(&w);
  if (image == nullptr)
    return false;
  const std::string& p = image->picture();
  return p.empty() || p == "panel" || p == "plate" || p == "scope" || p.ends_with("-backdrop");
}

inline bool showsSomething(const platform::Widget& w) {
  if (const auto* text = dynamic_cast<const platform::Text*>(&w))
    return !text->text().empty() || !text->icon().empty();
  return true;
}

inline bool inOverlay(const platform::SceneObject& object) {
  for (const platform::SceneObject* o = &object; o != nullptr; o = o->parent()) {
    if (o->getComponent<Overlay>() != nullptr)
      return true;
  }
  return false;
}

inline bool isAbove(const platform::SceneObject& object, const platform::SceneObject& below) {
  for (const platform::SceneObject* o = below.parent(); o != nullptr; o = o->parent()) {
    if (o == &object)
      return true;
  }
  return false;
}

// The control a widget is part of: its own, or the nearest above it.
inline const platform::Selectable* controlOf(const platform::SceneObject& object) {
  for (const platform::SceneObject* o = &object; o != nullptr; o = o->parent()) {
    if (const auto* s = o->getComponent<platform::Selectable>())
      return s;
  }
  return nullptr;
}

// Each pair of widgets of `items` (a draw list, bottom first) that overlap though not meant to,
// as "<path> and <path>".
inline std::vector<std::string> unmeantOverlaps(const std::vector<platform::UiDrawItem>& items) {
  // What lies under the topmost open dim is the dialog's to cover.
  std::size_t first = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].widget->object().name() == "Dim" && items[i].alpha > 0.0f)
      first = i + 1;
  }
  std::vector<const platform::UiDrawItem*> content;
  for (std::size_t i = first; i < items.size(); ++i) {
    const platform::UiDrawItem& item = items[i];
    if (item.alpha > 0.0f && !isSurface(*item.widget) && showsSomething(*item.widget) &&
        !inOverlay(item.widget->object()))
      content.push_back(&item);
  }
  auto overlap = [](const platform::Rect& a, const platform::Rect& b) {
    // A canvas unit of slack: neighbours that touch do not overlap.
    return a.x + 1.0f < b.xMax() && b.x + 1.0f < a.xMax() && a.y + 1.0f < b.yMax() &&
           b.y + 1.0f < a.yMax();
  };
  std::vector<std::string> found;
  for (std::size_t i = 0; i < content.size(); ++i) {
    for (std::size_t j = i + 1; j < content.size(); ++j) {
      const platform::SceneObject& a = content[i]->widget->object();
      const platform::SceneObject& b = content[j]->widget->object();
      if (&a == &b || isAbove(a, b) || isAbove(b, a))
        continue;
      const platform::Selectable* control = controlOf(a);
      if (control != nullptr && control == controlOf(b))
        continue;
      if (overlap(content[i]->rect, content[j]->rect))
        found.push_back(app::widgetPath(a) + " and " + app::widgetPath(b));
    }
  }
  return found;
}

}  // namespace scenes::test
