#pragma once
// A choice of one option out of a list of texts. It notifies with the new index, and only when
// the index really changes: settings code saves and applies on every notification.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/notification.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/selectable.hpp"

namespace platform {

class Dropdown : public Selectable {
 public:
  const std::vector<std::string>& options() const { return options_; }
  // The value is pulled into the new list without notifying: the list changed, not the choice.
  void setOptions(std::vector<std::string> options);
  void addOptions(const std::vector<std::string>& options);
  void clearOptions() { setOptions({}); }

  int value() const { return value_; }
  // Notifies when `index` differs from the current value. An index outside the options is an
  // error line and is clamped to the nearest option (to 0 when there are none), which notifies
  // as any other change would.
  void setValue(int index);
  void setValueWithoutNotify(int index);
  // The text of the chosen option; empty when there are none.
  std::string captionText() const;
  Notification<int>& onValueChanged() { return onValueChanged_; }
  std::string_view boundOperation() const override { return onValueChanged_.firstOperation(); }

  // While expanded, the front end shows the option list; select() picks one and closes it. The
  // list hangs under the dropdown, one row per option, each as tall as the dropdown: every front
  // end draws it, and the widgets take presses on it, by this one layout.
  // A dropdown low on its screen opens its list above itself instead (listAbove), so the list
  // never hangs over the buttons under it or off the screen.
  static Rect optionRect(const Rect& dropdownRect, int index, bool above = false);
  Rect rowRect(const Rect& dropdownRect, int index) const {
    return optionRect(dropdownRect, index, listAbove_);
  }
  bool listAbove() const { return listAbove_; }
  void setListAbove(bool on) { listAbove_ = on; }
  // The option whose row holds `point`, for a dropdown laid out at `dropdownRect`.
  std::optional<int> optionAt(const Rect& dropdownRect, Vec2 point) const;
  bool expanded() const { return expanded_; }
  void setExpanded(bool on) { expanded_ = on; }
  void select(int index);

 protected:
  // A press opens the list, or closes it when open.
  void onPointerClick(Vec2 point) override;

 private:
  int conform(int index) const;

  Notification<int> onValueChanged_{*this};
  std::vector<std::string> options_;
  int value_ = 0;
  bool expanded_ = false;
  bool listAbove_ = false;
};

}  // namespace platform
