#pragma once
// Every widget and canvas created so far that is still there, found by its object's name and,
// for a selectable, by the operation its own notification is bound to first: what finding a
// widget to press or read looks through, instead of walking every widget drawn. A widget joins
// when it is created (nothing is drawn before that), drops out when it is destroyed (its handle
// reads empty), and is found under its new name or operation after a rename or a new binding.
// What it finds may be hidden, inactive or off every canvas: the caller checks what it needs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace platform {

class WidgetIndex {
 public:
  explicit WidgetIndex(Engine& engine) : engine_(engine) {}

  // From their onCreate.
  void add(Widget& widget);
  void add(Canvas& canvas);
  // A selectable's bindings changed.
  void bindingsChanged() { ++bindingChanges_; }

  // In the order they were created.
  std::vector<Widget*> named(std::string_view name) const;
  std::vector<Selectable*> bound(std::string_view operation) const;
  std::vector<Dropdown*> dropdowns() const;
  // In the order the engine took them in (Component::order).
  std::vector<Canvas*> canvases() const;

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>{}(key);
    }
  };
  template <class T>
  using Keyed = std::unordered_map<std::string, std::vector<Ref<T>>, KeyHash, std::equal_to<>>;

  void file(Widget& widget) const;
  // Files every widget again under its keys of now, once a name or a binding changed.
  void refresh() const;

  Engine& engine_;
  std::uint64_t bindingChanges_ = 0;
  // What the keys were filed under; widgets gone are dropped when the keys are filed again.
  mutable std::uint64_t filedNames_ = 0;
  mutable std::uint64_t filedBindings_ = 0;
  mutable std::vector<Ref<Widget>> widgets_;
  mutable Keyed<Widget> byName_;
  mutable Keyed<Selectable> byOperation_;
  mutable std::vector<Ref<Dropdown>> dropdowns_;
  mutable std::vector<Ref<Canvas>> canvases_;
  // The size of widgets_ when its gone entries were last dropped.
  std::size_t cleanedSize_ = 0;
};

}  // namespace platform
