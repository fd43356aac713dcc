/*
 * Passes both questions on to the dropdown and adds no geometry of its own, so a change to row
 * placement belongs in platform::Dropdown.
 */
#include "app/render/dropdown_list.hpp"

#include "platform/ui/dropdown.hpp"

namespace app {

platform::Rect dropdownRow(const platform::Dropdown& dropdown, const platform::Rect& rect,
                           int index) {
  return dropdown.rowRect(rect, index);
}

std::optional<int> dropdownRowAt(const platform::Dropdown& dropdown, const platform::Rect& rect,
                                 platform::Vec2 point) {
  return dropdown.optionAt(rect, point);
}

}  // namespace app
