#pragma once
// A mark on the mini-map for the object it sits on: what it is, the picture drawn for it and its
// colour. It shows while its object is active and goes with the object, or at once when the
// mini-map is asked to remove it.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/color.hpp"
#include "platform/engine/component.hpp"

namespace platform {

enum class MarkerKind : std::uint8_t { Player, Enemy, Ally, Bomb, Pickup, Objective, Other };

const char* toString(MarkerKind kind);

class MinimapMarker : public Component {
 public:
  MinimapMarker() = default;
  MinimapMarker(MarkerKind k, std::string iconName, Color tint)
      : kind(k), icon(std::move(iconName)), colour(tint) {}

  MarkerKind kind = MarkerKind::Other;
  std::string icon;  // the picture's name, for the front end
  Color colour = kColorWhite;
  // Beyond the map's radius it stays at the rim, pointing the way (objectives); otherwise it is
  // not shown.
  bool pinToEdge = false;

  // Off the map now; the component goes at the end of the frame.
  void remove();
  bool removed() const { return removed_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  bool removed_ = false;
};

}  // namespace platform
