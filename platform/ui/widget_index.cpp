#include "platform/ui/widget_index.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/widget.hpp"

namespace platform {

namespace {

// The live targets of `refs`, in order; the gone ones leave the list.
template <class T>
std::vector<T*> liveOf(std::vector<Ref<T>>& refs) {
  std::vector<T*> out;
  out.reserve(refs.size());
  bool gone = false;
  for (const Ref<T>& r : refs) {
    if (T* t = r.get())
      out.push_back(t);
    else
      gone = true;
  }
  if (gone)
    std::erase_if(refs, [](const Ref<T>& r) { return !r; });
  return out;
}

template <class T, class Map>
std::vector<T*> liveUnder(Map& map, std::string_view key) {
  const auto it = map.find(key);
  if (it == map.end())
    return {};
  std::vector<T*> out = liveOf(it->second);
  if (it->second.empty())
    map.erase(it);
  return out;
}

}  // namespace

void WidgetIndex::add(Widget& widget) {
  // Scene after scene, the list would keep every widget ever made: the gone ones leave it once
  // it has doubled since they last did.
  if (widgets_.size() >= 2 * cleanedSize_ + 64) {
    std::erase_if(widgets_, [](const Ref<Widget>& r) { return !r; });
    cleanedSize_ = widgets_.size();
  }
  widgets_.emplace_back(widget);
  file(widget);
  if (auto* dropdown = dynamic_cast<Dropdown*>(&widget))
    dropdowns_.emplace_back(*dropdown);
}

void WidgetIndex::add(Canvas& canvas) {
  canvases_.emplace_back(canvas);
}

void WidgetIndex::file(Widget& widget) const {
  byName_[widget.object().name()].emplace_back(widget);
  if (auto* selectable = dynamic_cast<Selectable*>(&widget)) {
    const std::string_view operation = selectable->boundOperation();
    if (!operation.empty())
      byOperation_[std::string(operation)].emplace_back(*selectable);
  }
}

void WidgetIndex::refresh() const {
  if (filedNames_ == engine_.nameChanges() && filedBindings_ == bindingChanges_)
    return;
  filedNames_ = engine_.nameChanges();
  filedBindings_ = bindingChanges_;
  byName_.clear();
  byOperation_.clear();
  for (Widget* widget : liveOf(widgets_))
    file(*widget);
}

std::vector<Widget*> WidgetIndex::named(std::string_view name) const {
  refresh();
  return liveUnder<Widget>(byName_, name);
}

std::vector<Selectable*> WidgetIndex::bound(std::string_view operation) const {
  refresh();
  return liveUnder<Selectable>(byOperation_, operation);
}

std::vector<Dropdown*> WidgetIndex::dropdowns() const {
  return liveOf(dropdowns_);
}

std::vector<Canvas*> WidgetIndex::canvases() const {
  std::vector<Canvas*> out = liveOf(canvases_);
  // Created in another order than they were taken in when one waited inactive.
  std::sort(out.begin(), out.end(),
            [](const Canvas* a, const Canvas* b) { return a->order() < b->order(); });
  return out;
}

}  // namespace platform
