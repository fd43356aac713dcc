/*
 * Keeps the chosen index within the option list and notifies on real changes. A press only toggles
 * the list; select() closes it and goes through setValue(), where conform() clamps the index
 * before it is compared.
 */
#include "platform/ui/dropdown.hpp"

#include <algorithm>
#include <utility>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

namespace {

int lastIndex(const std::vector<std::string>& options) {
  // An empty list gives 0 as well, so std::clamp never gets an upper bound below its lower one.
  return std::max(0, static_cast<int>(options.size()) - 1);
}

}  // namespace

void Dropdown::setOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  value_ = std::clamp(value_, 0, lastIndex(options_));
}

void Dropdown::addOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
}

int Dropdown::conform(int index) const {
  const int clamped = std::clamp(index, 0, lastIndex(options_));
  if (clamped != index) {
    log().error("Dropdown of '" + object().name() + "' has no option " + std::to_string(index) +
                "; it takes option " + std::to_string(clamped));
  }
  return clamped;
}

void Dropdown::setValue(int index) {
  index = conform(index);
  // Compared after clamping: with three options and value 2, setValue(7) logs an error but does
  // not notify.
  if (index == value_)
    return;
  value_ = index;
  onValueChanged_.fire(*this, value_);
}

void Dropdown::setValueWithoutNotify(int index) {
  value_ = conform(index);
}

std::string Dropdown::captionText() const {
  return options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)];
}

Rect Dropdown::optionRect(const Rect& dropdownRect, int index, bool above) {
  // y grows upwards: for a box at y 100 with height 30, row 1 lies at 40 below or 160 above.
  const float step = static_cast<float>(index + 1) * dropdownRect.height;
  // Above, the first option sits nearest the box, as it does below.
  return {dropdownRect.x, above ? dropdownRect.y + step : dropdownRect.y - step, dropdownRect.width,
          dropdownRect.height};
}

std::optional<int> Dropdown::optionAt(const Rect& dropdownRect, Vec2 point) const {
  const int n = static_cast<int>(options_.size());
  for (int i = 0; i < n; ++i) {
    if (rowRect(dropdownRect, i).contains(point))
      return i;
  }
  return std::nullopt;
}

void Dropdown::select(int index) {
  // Closed before notifying, so a listener already sees the list shut.
  expanded_ = false;
  setValue(index);
}

void Dropdown::onPointerClick(Vec2 /*point*/) {
  expanded_ = !expanded_;
}

}  // namespace platform
