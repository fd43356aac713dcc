#include "app/driver/widget_lookup.hpp"

#include <functional>
#include <vector>

#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widget.hpp"

namespace app {

namespace {

// The first selectable of `candidates` on screen that `matches`, checked as a finger would find
// it: the candidates hold every widget that could match, so their place in the draw list
// decides as a walk down the whole list would. `what` names it in the error ("widget \"Play\"").
PressPoint pressPoint(const platform::UiSystem& ui, const std::string& what,
                      const std::vector<platform::Widget*>& candidates,
                      const std::function<bool(platform::Widget&)>& matches) {
  for (const platform::UiDrawItem& item : ui.drawItemsOf(candidates)) {
    platform::Widget& widget = *item.widget;
    auto* selectable = dynamic_cast<platform::Selectable*>(&widget);
    if (selectable == nullptr || !matches(widget))
      continue;
    if (!selectable->isInteractable())
      return {std::nullopt, what + " is not interactable"};
    if (!(item.alpha > 0.0f))
      return {std::nullopt, what + " is hidden"};
    const platform::Vec2 centre{item.rect.x + item.rect.width / 2.0f,
                                item.rect.y + item.rect.height / 2.0f};
    if (ui.hitTest(centre).selectable != selectable)
      return {std::nullopt, what + " is covered"};
    return {centre, {}};
  }
  return {std::nullopt, "no " + what + " on screen"};
}

}  // namespace

std::string widgetPath(const platform::SceneObject& object) {
  std::string path = object.name();
  for (const platform::SceneObject* at = object.parent(); at != nullptr; at = at->parent())
    path = at->name() + "/" + path;
  return path;
}

// The order of the cases matters: a dropdown answers with its caption before the child search,
// which could find some other label beneath it. A button has no text case of its own and gets the
// first Text among its children.
std::string widgetText(const platform::Widget& widget) {
  if (auto* text = dynamic_cast<const platform::Text*>(&widget))
    return text->text();
  if (auto* dropdown = dynamic_cast<const platform::Dropdown*>(&widget))
    return dropdown->captionText();
  if (auto* label = widget.object().getComponentInChildren<platform::Text>())
    return label->text();
  return "";
}

std::string widgetOperation(platform::Widget& widget) {
  auto* selectable = dynamic_cast<platform::Selectable*>(&widget);
  return selectable ? std::string(selectable->boundOperation()) : std::string();
}

std::string optionPath(const platform::Dropdown& dropdown, int index) {
  return widgetPath(dropdown.object()) + "/" + std::to_string(index);
}

PressPoint pressPointNamed(const platform::UiSystem& ui, std::string_view name) {
  // A path is only worth building when the name could be one.
  const bool path = name.find('/') != std::string_view::npos;
  const std::string what = "widget \"" + std::string(name) + "\"";
  if (path) {
    for (const platform::UiOptionItem& row : ui.openOptions()) {
      if (optionPath(*row.dropdown, row.index) != name)
        continue;
      const platform::Vec2 centre = row.rect.center();
      const platform::UiHit hit = ui.hitTest(centre);
      if (!row.dropdown->isInteractable())
        return {std::nullopt, what + " is not interactable"};
      if (!(row.alpha > 0.0f))
        return {std::nullopt, what + " is hidden"};
      if (hit.selectable != row.dropdown || hit.option != row.index)
        return {std::nullopt, what + " is covered"};
      return {centre, {}};
    }
  }
  // Every widget the name or the path could mean: those of that name, and for a path those
  // named as each of its tails ("Levels/3", "3"; a name may hold a slash).
  std::vector<platform::Widget*> candidates = ui.index().named(name);
  for (std::size_t slash = name.find('/'); slash != std::string_view::npos;
       slash = name.find('/', slash + 1)) {
    const std::vector<platform::Widget*> tail = ui.index().named(name.substr(slash + 1));
    candidates.insert(candidates.end(), tail.begin(), tail.end());
  }
  return pressPoint(ui, what, candidates, [&](platform::Widget& widget) {
    return widget.object().name() == name || (path && widgetPath(widget.object()) == name);
  });
}

PressPoint pressPointBound(const platform::UiSystem& ui, std::string_view operation) {
  const std::vector<platform::Selectable*> bound = ui.index().bound(operation);
  const std::vector<platform::Widget*> candidates(bound.begin(), bound.end());
  return pressPoint(ui, "button for \"" + std::string(operation) + "\"", candidates,
                    [&](platform::Widget& widget) { return widgetOperation(widget) == operation; });
}

std::vector<platform::UiDrawItem> drawnNamed(const platform::UiSystem& ui, std::string_view name) {
  return ui.drawItemsOf(ui.index().named(name));
}

}  // namespace app
