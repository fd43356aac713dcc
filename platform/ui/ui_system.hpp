#pragma once
// The widgets as a whole: which widget a pointer press lands on, the order the front end draws
// them in, and pressing a button by name for the automation driver. engine.system<UiSystem>().
//
// Order: canvases by sort order (the later created on top among equals), and within a canvas
// depth first, a parent under its children and later siblings over earlier ones. A press goes
// to the topmost raycast target under the point that is shown (object active, widget enabled)
// and not under an untouchable control group; from there it goes up the hierarchy to the nearest
// active and enabled selectable (so a button's label passes the press to its button). If that
// selectable is not interactable, or there is none, the press ends there: a widget on top blocks
// what is under it even when it does nothing. The list of an open dropdown lies over everything.
//
// The widget index (index()) holds every widget by name and operation, so that a tool looking
// for one (the driver, the autopilot) asks for the few that match and where they are drawn
// (drawItemsOf) instead of walking the whole draw list.

#include <string_view>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/system_order.hpp"
#include "platform/ui/control_group.hpp"
#include "platform/ui/fwd.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/theme.hpp"
#include "platform/ui/widget_index.hpp"

namespace platform {

// Where a press at a point lands. Pointers are valid until the end of the frame.
struct UiHit {
  // The topmost raycast target under the point; null when the point hits nothing.
  SceneObject* object = nullptr;
  // The selectable a press there operates; null when the press is blocked or finds none.
  Selectable* selectable = nullptr;
  // On the open list of the dropdown `selectable`: the option under the point; else -1.
  int option = -1;
};

// One row of an open dropdown's list: over every widget, since the list hangs over them.
struct UiOptionItem {
  Dropdown* dropdown = nullptr;
  int index = 0;
  Rect rect;
  float alpha = 1.0f;
};

// One widget to draw, bottom first.
struct UiDrawItem {
  Widget* widget = nullptr;
  // Where it is laid out, and so where it takes presses.
  Rect rect;
  // Product of the control groups over it.
  float alpha = 1.0f;
  // Where it is drawn: the layout rect scaled by its object's and its ancestors' transform
  // scale, each about its own pivot (a panel popping in, a button shrinking while held). Presses
  // keep to the layout: a motion of a fifth of a second never moves what a tap hits.
  Rect shown;
  float scale = 1.0f;
};

enum class PressOutcome { Pressed, NotFound, NotInteractable };

class UiSystem : public EngineSystem {
 public:
  static constexpr int kHookOrder = system_order::kUi;

  explicit UiSystem(Engine& engine) : engine_(engine), index_(engine) {}

  // Points are in canvas units (every canvas of the game shares one reference resolution).
  UiHit hitTest(Vec2 point) const;
  // A press is a pointer down and a pointer up over the same interactable selectable; the up
  // returns what was pressed (null for nothing).
  void pointerDown(Vec2 point);
  Selectable* pointerUp(Vec2 point);
  Selectable* click(Vec2 point);
  // The selectable held down by the pointer right now, for the front end to draw pressed.
  Selectable* heldDown() const { return heldDown_.get(); }

  std::vector<UiDrawItem> drawList() const;
  // The items of the draw list that are of `widgets`, as the list holds them and in its order,
  // found without walking it.
  std::vector<UiDrawItem> drawItemsOf(const std::vector<Widget*>& widgets) const;
  // The rows of every open dropdown's list, bottom first (a later list over an earlier one). A
  // press on a row selects its option; a press anywhere else closes the open lists.
  std::vector<UiOptionItem> openOptions() const;
  // Closes every open list: what a front end does with a press beside every widget, which turns
  // the view or fires and never reaches the widgets, as a tap beside a menu closes it.
  void closeOpenLists() const;

  // Takes the pointer presses the input state queued since the last frame (taps of the driver,
  // clicks and touches of the desktop front end) and plays them on the widgets. It runs inside
  // the frame, so what a pressed button starts (a routine, an immediate scene load) meets the
  // engine at a safe point.
  void lateFrame() override;

  // How the widgets are drawn; the engine's plain look until a game sets its own.
  const UiTheme& theme() const { return theme_; }
  void setTheme(const UiTheme& theme) { theme_ = theme; }

  // Presses the button on the active object named `path`: an object name, or a path of names
  // from an object down ("Menu/Panel/Play"). Not found and not interactable are error lines.
  PressOutcome pressButton(std::string_view path);

  WidgetIndex& index() { return index_; }
  const WidgetIndex& index() const { return index_; }

 private:
  // Canvas point p is drawn at offset + p * scale.
  struct VisualMap {
    Vec2 scale{1.0f, 1.0f};
    Vec2 offset{0.0f, 0.0f};
  };
  struct Node {
    SceneObject* object;
    GroupState groups;
    VisualMap visual;
  };
  // The canvases whose trees are drawn, bottom first.
  std::vector<Canvas*> rootCanvases() const;
  std::vector<Node> nodesInDrawOrder() const;
  // The map below `object`, given the one above it.
  static VisualMap scaledBy(const SceneObject& object, VisualMap visual);
  static UiDrawItem drawItemOf(Widget& widget, const SceneObject& object, float alpha,
                               VisualMap visual);
  void collect(SceneObject& object, GroupState above, VisualMap visual,
               std::vector<Node>& out) const;
  SceneObject* findByPath(std::string_view path) const;

  Engine& engine_;
  UiTheme theme_;
  WidgetIndex index_;
  Ref<Selectable> heldDown_;
  int heldOption_ = -1;
};

}  // namespace platform
