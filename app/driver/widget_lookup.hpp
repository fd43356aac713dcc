#pragma once
// Finding a widget on screen the way a player would press it: by its name, its path or the
// operation its button is bound to, checked on screen, not faded out, interactable and not covered
// (the hit test at its centre must land on it). The driver's "press" and the autopilot both tap
// the point this gives, so neither ever calls a game operation itself. Widgets are found through
// the widget index, so a look costs what matches the name, not a walk over every widget.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.hpp"

namespace platform {
class Dropdown;
class SceneObject;
class UiSystem;
class Widget;
struct UiDrawItem;
}  // namespace platform

namespace app {

// The path of names from the root down to `object` ("Menu/Panel/Play").
std::string widgetPath(const platform::SceneObject& object);
// What a widget shows as its text: its own, its dropdown caption, or the first label under it.
std::string widgetText(const platform::Widget& widget);
// The first operation a widget's own notification is bound to ("" for none).
std::string widgetOperation(platform::Widget& widget);
// An open dropdown's option is listed as a widget of this kind, at the dropdown's path followed
// by the option's index ("Settings/Box/Quality/2").
inline constexpr std::string_view kOptionKind = "DropdownOption";
std::string optionPath(const platform::Dropdown& dropdown, int index);

// Where to tap to press a widget, or why it cannot be pressed now.
struct PressPoint {
  std::optional<platform::Vec2> at;
  std::string error;  // set when `at` is not
};

// The selectable widget named `name` (an object name or a path), or the open dropdown option at
// that path.
PressPoint pressPointNamed(const platform::UiSystem& ui, std::string_view name);
// The selectable widget whose notification is bound to `operation` first.
PressPoint pressPointBound(const platform::UiSystem& ui, std::string_view operation);
// The widgets named `name` that the draw list holds, in its order.
std::vector<platform::UiDrawItem> drawnNamed(const platform::UiSystem& ui, std::string_view name);

}  // namespace app
