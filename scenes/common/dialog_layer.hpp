#pragma once
// Dialogs, the layers they cover and the overlays above everything. A `Dialog` marks a dialog over
// its screen (the exit dialog, the store, a message, the settings, the mission's pause, briefing,
// complete and failed panels): open while its object is shown and its groups are not see-through. A
// `HudLayer` belongs to what sits over a screen without being a dialog (the mission's display with
// its mini-map, the coin display): it hides its branch, through a control group of its own, while
// any dialog is open, so nothing of the display is ever drawn over a dim or a dialog's box.

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace scenes {

class Dialog : public platform::Component {
 public:
  // The won mission's panel is about the reward: the coin display stays over it, showing the
  // balance the coins fly into.
  bool showsBalance = false;

  bool isOpen() const;

 protected:
  void onCreate() override;
  // A dialog shown or hidden sets the layers right at once, in the frame that is drawn next.
  void onEnable() override;
  void onDisable() override;
};

class HudLayer;

// Every dialog and layer of the run, for the layers to ask.
struct DialogRegistry {
  std::vector<platform::Ref<Dialog>> dialogs;
  std::vector<platform::Ref<HudLayer>> layers;
};

// Sets every layer by the dialogs open now (a panel that opens or closes through its group calls
// it; a dialog shown or hidden does it itself).
void refreshLayers(platform::Engine& engine);

// Whether a dialog is open over the screen; with `forBalance`, the dialogs that keep the coin
// display up do not count.
bool anyDialogOpen(platform::Engine& engine, bool forBalance = false);

// Marks a branch drawn over the screen on purpose, whatever lies under it: the coins flying to the
// balance, a hit marker over the crosshair. The screens' overlap check leaves it be.
class Overlay : public platform::Component {};

class HudLayer : public platform::Component {
 public:
  // The coin display: stays up over a dialog that shows the balance.
  bool balance = false;
  bool hidden() const { return hidden_; }
  void apply();

 protected:
  void onCreate() override;
  void onLateUpdate() override;

 private:
  platform::Ref<platform::ControlGroup> group_;
  bool hidden_ = false;
};

}  // namespace scenes
