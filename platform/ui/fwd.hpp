#pragma once
// Forward declarations of the widget types, for headers that only pass them around.

namespace platform {

struct Rect;
class LayoutRect;
class Canvas;
class Widget;
class Selectable;
class Text;
class Image;
class Button;
class ControlButton;
class TouchControls;
class Toggle;
class Slider;
class Dropdown;
class MinimapDisplay;
class ControlGroup;
struct GroupState;
struct Binding;
template <class... Value>
class Notification;
class UiSystem;
struct UiHit;
struct UiDrawItem;
enum class PressOutcome;

}  // namespace platform
