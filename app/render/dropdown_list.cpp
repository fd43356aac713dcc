#include "app/render/dropdown_list.hpp"

#include "platform/ui/dropdown.hpp"

namespace app {

platform::Rect dropdownRow(const platform::Rect& rect, int index) {
  return {rect.x, rect.y - static_cast<float>(index + 1) * rect.height, rect.width, rect.height};
}

std::optional<int> dropdownRowAt(const platform::Dropdown& dropdown, const platform::Rect& rect,
                                 platform::Vec2 point) {
  const int n = static_cast<int>(dropdown.options().size());
  for (int i = 0; i < n; ++i) {
    if (dropdownRow(rect, i).contains(point))
      return i;
  }
  return std::nullopt;
}

}  // namespace app
