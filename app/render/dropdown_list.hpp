#pragma once
// The option list an expanded dropdown shows under itself: one row per option, each as tall as
// the dropdown. It is the widgets' own layout (platform::Dropdown::optionRect), so a row is drawn
// where the widgets take a press on it.

#include <optional>

#include "platform/engine/math.hpp"
#include "platform/ui/fwd.hpp"
#include "platform/ui/rect.hpp"

namespace app {

// Row `index` of the list of `dropdown` laid out at `rect` (canvas units, y up): under it, or
// above it for a dropdown that opens upward.
platform::Rect dropdownRow(const platform::Dropdown& dropdown, const platform::Rect& rect,
                           int index);
// The option under `point`, if `point` is on the list of `dropdown` (laid out at `rect`).
std::optional<int> dropdownRowAt(const platform::Dropdown& dropdown, const platform::Rect& rect,
                                 platform::Vec2 point);

}  // namespace app
