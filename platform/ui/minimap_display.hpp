#pragma once
// Where a screen shows the mini-map: a widget whose rect holds the map's disc. The front ends draw
// the map there, in the widgets' order and with their groups' alpha, so the map comes and goes
// with the display it belongs to (hidden with it in a cinematic, under a dialog with it) and a
// dialog drawn later covers it. Drawn only; it takes no presses.

#include "platform/ui/widget.hpp"

namespace platform {

class MinimapDisplay : public Widget {
 public:
  MinimapDisplay() { setRaycastTarget(false); }

  // Metres of ground from the player to the disc's rim.
  float groundRadius = 40.0f;
};

}  // namespace platform
