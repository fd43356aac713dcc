#include "platform/ui/ui_system.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/layout_rect.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/widget.hpp"

namespace platform {

namespace {

bool isRaycastTarget(const SceneObject& object) {
  bool target = false;
  object.forEachComponent<Widget>(
      [&](const Widget& w) { target = target || (w.raycastTarget() && w.isActiveAndEnabled()); });
  return target;
}

// The nearest active and enabled selectable on `hit` or above it.
Selectable* receiverOf(SceneObject& hit) {
  for (SceneObject* o = &hit; o; o = o->parent()) {
    Selectable* found = nullptr;
    o->forEachComponent<Selectable>([&](Selectable& s) {
      if (!found && s.isActiveAndEnabled())
        found = &s;
    });
    if (found)
      return found;
  }
  return nullptr;
}

// The topmost raycast target under `point` in the tree of `object` (reverse draw order: later
// children first, each before its parent), where presses are taken.
SceneObject* topmostTarget(SceneObject& object, GroupState above, Vec2 point) {
  if (!object.activeInHierarchy())
    return nullptr;
  const GroupState state = applyGroups(above, object);
  const std::vector<SceneObject*>& children = object.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (SceneObject* hit = topmostTarget(**it, state, point))
      return hit;
  }
  if (state.touchable && isRaycastTarget(object) && layoutRectOf(object).contains(point))
    return &object;
  return nullptr;
}

// Where a drawn widget comes in the draw list: its root canvas's place among the roots, the
// path of child indices from the canvas's object down to the widget's, and the widget's place
// among its object's components. An object's path is a prefix of its descendants'.
struct DrawPlace {
  int sortOrder = 0;
  std::uint64_t canvasOrder = 0;
  std::vector<std::size_t> path;
  std::size_t component = 0;
};

bool drawnBefore(const DrawPlace& a, const DrawPlace& b) {
  if (a.sortOrder != b.sortOrder)
    return a.sortOrder < b.sortOrder;
  if (a.canvasOrder != b.canvasOrder)
    return a.canvasOrder < b.canvasOrder;
  if (a.path != b.path)
    return std::lexicographical_compare(a.path.begin(), a.path.end(), b.path.begin(), b.path.end());
  return a.component < b.component;
}

std::size_t indexIn(const std::vector<SceneObject*>& children, const SceneObject* child) {
  return static_cast<std::size_t>(std::find(children.begin(), children.end(), child) -
                                  children.begin());
}

}  // namespace

std::vector<Canvas*> UiSystem::rootCanvases() const {
  // Canvases under another canvas are part of that canvas's tree, not roots of their own.
  std::vector<Canvas*> roots;
  for (Canvas* c : index_.canvases()) {
    if (!c->isActiveAndEnabled())
      continue;
    const SceneObject* parent = c->object().parent();
    if (!parent || !parent->getComponentInParent<Canvas>())
      roots.push_back(c);
  }
  // In the order the engine took them in; a stable sort keeps it among equal sort orders.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortOrder() < b->sortOrder();
  });
  return roots;
}

std::vector<UiSystem::Node> UiSystem::nodesInDrawOrder() const {
  std::vector<Node> nodes;
  for (Canvas* c : rootCanvases()) {
    SceneObject& root = c->object();
    const GroupState above = root.parent() ? groupStateOf(*root.parent()) : GroupState{};
    collect(root, above, VisualMap{}, nodes);
  }
  return nodes;
}

UiSystem::VisualMap UiSystem::scaledBy(const SceneObject& object, VisualMap visual) {
  // A laid-out object's scale works about its pivot; a canvas root, or an object outside the
  // layout, draws at its size whatever its scale.
  if (const auto* layout = object.getComponent<LayoutRect>();
      layout && !object.getComponent<Canvas>()) {
    const Vec3 s = object.localScale();
    if (s.x != 1.0f || s.y != 1.0f) {
      const Rect r = layout->rect();
      const Vec2 pivot{r.x + layout->pivot().x * r.width, r.y + layout->pivot().y * r.height};
      const Vec2 k{s.x, s.y};
      visual.offset += visual.scale * pivot * (Vec2(1.0f) - k);
      visual.scale *= k;
    }
  }
  return visual;
}

UiDrawItem UiSystem::drawItemOf(Widget& widget, const SceneObject& object, float alpha,
                                VisualMap visual) {
  const Rect rect = layoutRectOf(object);
  const Vec2 a = visual.offset + rect.min() * visual.scale;
  const Vec2 b = visual.offset + rect.max() * visual.scale;
  const Rect shown{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                   std::abs(b.y - a.y)};
  const float scale = std::min(std::abs(visual.scale.x), std::abs(visual.scale.y));
  return {&widget, rect, alpha, shown, scale};
}

void UiSystem::collect(SceneObject& object, GroupState above, VisualMap visual,
                       std::vector<Node>& out) const {
  if (!object.activeInHierarchy())
    return;
  const GroupState state = applyGroups(above, object);
  visual = scaledBy(object, visual);
  out.push_back({&object, state, visual});
  for (SceneObject* child : object.children())
    collect(*child, state, visual, out);
}

std::vector<UiOptionItem> UiSystem::openOptions() const {
  std::vector<Widget*> open;
  for (Dropdown* d : index_.dropdowns()) {
    if (d->expanded())
      open.push_back(d);
  }
  std::vector<UiOptionItem> rows;
  if (open.empty())
    return rows;
  for (const UiDrawItem& item : drawItemsOf(open)) {
    auto* dropdown = static_cast<Dropdown*>(item.widget);
    const int n = static_cast<int>(dropdown->options().size());
    for (int i = 0; i < n; ++i)
      rows.push_back({dropdown, i, dropdown->rowRect(item.rect, i), item.alpha});
  }
  return rows;
}

void UiSystem::closeOpenLists() const {
  for (const UiOptionItem& row : openOptions())
    row.dropdown->setExpanded(false);
}

UiHit UiSystem::hitTest(Vec2 point) const {
  const std::vector<UiOptionItem> rows = openOptions();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (!it->rect.contains(point))
      continue;
    Dropdown* dropdown = it->dropdown;
    const bool operable = dropdown->isInteractable();
    return {&dropdown->object(), operable ? dropdown : nullptr, operable ? it->index : -1};
  }
  const std::vector<Canvas*> roots = rootCanvases();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    SceneObject& root = (*it)->object();
    const GroupState above = root.parent() ? groupStateOf(*root.parent()) : GroupState{};
    if (SceneObject* hit = topmostTarget(root, above, point)) {
      Selectable* receiver = receiverOf(*hit);
      return {hit, receiver && receiver->isInteractable() ? receiver : nullptr};
    }
  }
  return {};
}

std::vector<UiDrawItem> UiSystem::drawItemsOf(const std::vector<Widget*>& widgets) const {
  struct Placed {
    DrawPlace place;
    UiDrawItem item;
  };
  std::vector<Placed> placed;
  for (Widget* w : widgets) {
    if (!w->isActiveAndEnabled())
      continue;
    // The tree it is drawn in is that of the topmost canvas over it (an active object's
    // ancestors are all active), drawn once for each of that object's canvases that is enabled.
    SceneObject& object = w->object();
    SceneObject* root = nullptr;
    for (SceneObject* o = &object; o; o = o->parent()) {
      if (o->getComponent<Canvas>())
        root = o;
    }
    if (!root)
      continue;
    DrawPlace place;
    for (const SceneObject* o = &object; o != root; o = o->parent())
      place.path.push_back(indexIn(o->parent()->children(), o));
    std::reverse(place.path.begin(), place.path.end());
    const auto& components = object.components();
    place.component =
        static_cast<std::size_t>(std::find_if(components.begin(), components.end(),
                                              [&](const auto& c) { return c.get() == w; }) -
                                 components.begin());
    // Scaled as the walk down from the root would scale it.
    std::vector<const SceneObject*> line;
    for (const SceneObject* o = &object; o != root; o = o->parent())
      line.push_back(o);
    VisualMap visual;
    for (auto it = line.rbegin(); it != line.rend(); ++it)
      visual = scaledBy(**it, visual);
    const UiDrawItem item = drawItemOf(*w, object, groupStateOf(object).alpha, visual);
    root->forEachComponent<Canvas>([&](const Canvas& c) {
      if (!c.isActiveAndEnabled())
        return;
      place.sortOrder = c.sortOrder();
      place.canvasOrder = c.order();
      placed.push_back({place, item});
    });
  }
  std::sort(placed.begin(), placed.end(),
            [](const Placed& a, const Placed& b) { return drawnBefore(a.place, b.place); });
  std::vector<UiDrawItem> items;
  items.reserve(placed.size());
  for (const Placed& p : placed)
    items.push_back(p.item);
  return items;
}

void UiSystem::pointerDown(Vec2 point) {
  const UiHit hit = hitTest(point);
  // A press anywhere but on an open list or its own dropdown closes that list, as a tap beside a
  // menu does on a phone.
  for (const UiOptionItem& row : openOptions()) {
    if (row.dropdown != hit.selectable)
      row.dropdown->setExpanded(false);
  }
  heldDown_ = Ref<Selectable>(hit.selectable);
  heldOption_ = hit.option;
}

Selectable* UiSystem::pointerUp(Vec2 point) {
  Selectable* held = heldDown_.get();
  const int heldOption = heldOption_;
  heldDown_.reset();
  heldOption_ = -1;
  const UiHit hit = hitTest(point);
  if (!held || held != hit.selectable || heldOption != hit.option)
    return nullptr;
  if (hit.option >= 0)
    static_cast<Dropdown*>(held)->select(hit.option);
  else
    held->onPointerClick(point);
  return held;
}

Selectable* UiSystem::click(Vec2 point) {
  pointerDown(point);
  return pointerUp(point);
}

std::vector<UiDrawItem> UiSystem::drawList() const {
  std::vector<UiDrawItem> items;
  for (const Node& n : nodesInDrawOrder()) {
    for (Widget* w : n.object->getComponents<Widget>()) {
      if (w->isActiveAndEnabled())
        items.push_back(drawItemOf(*w, *n.object, n.groups.alpha, n.visual));
    }
  }
  return items;
}

// A bare name is searched among the active objects. With a slash, the first name is looked up in
// the engine and the rest below it: "Menu/Panel/Play" finds "Menu", then its child "Panel/Play".
// An inactive target counts as not found.
SceneObject* UiSystem::findByPath(std::string_view path) const {
  const auto slash = path.find('/');
  if (slash == std::string_view::npos) {
    // Several objects may share a name (every menu has its "Back"); the first with a button
    // is the one meant.
    SceneObject* first = nullptr;
    for (SceneObject* o : engine_.objects()) {
      if (o->name() != path || !o->activeInHierarchy())
        continue;
      if (o->getComponent<Button>())
        return o;
      if (!first)
        first = o;
    }
    return first;
  }
  SceneObject* base = engine_.find(path.substr(0, slash));
  SceneObject* target = base ? base->findChild(path.substr(slash + 1)) : nullptr;
  return target && target->activeInHierarchy() ? target : nullptr;
}

PressOutcome UiSystem::pressButton(std::string_view path) {
  SceneObject* object = findByPath(path);
  Button* button = object ? object->getComponent<Button>() : nullptr;
  if (!button) {
    engine_.log().error("No button '" + std::string(path) + "' to press");
    return PressOutcome::NotFound;
  }
  if (!button->press()) {
    engine_.log().error("Button '" + std::string(path) + "' is not interactable");
    return PressOutcome::NotInteractable;
  }
  return PressOutcome::Pressed;
}

void UiSystem::lateFrame() {
  Input* input = engine_.findSystem<Input>();
  if (input == nullptr)
    return;
  for (const PointerEvent& e : input->takePointerEvents()) {
    // The events are played in queue order, and a phase other than Down counts as a release.
    if (e.phase == PointerPhase::Down)
      pointerDown(e.point);
    else
      pointerUp(e.point);
  }
}

}  // namespace platform
