#pragma once
// The few shapes every screen is made of, laid out on the 1920×1080 reference canvas (x right and
// y up from the bottom left): a canvas root, a backdrop, panels and dialogs, text, fill bars and
// buttons whose labels pass presses on to them. Every button is bound to its operation by name,
// so a tap at its rect (a player, the desktop front end, the automation driver) is the only way
// it is pressed. The look comes from the game's theme (scenes/common/theme.hpp): a screen names
// what a thing is (a title, a primary button, a panel), never a colour.

#include <string>

#include "platform/engine/color.hpp"
#include "platform/engine/fwd.hpp"
#include "platform/engine/operations.hpp"
#include "platform/ui/fwd.hpp"
#include "platform/ui/rect.hpp"
#include "scenes/common/theme.hpp"

namespace scenes {

// The theme's colours under the names the display's code has always used.
inline constexpr platform::Color kInk = theme::kInk;
inline constexpr platform::Color kPanel = theme::kSurface;
inline constexpr platform::Color kDim = theme::kDim;
inline constexpr platform::Color kAccent = theme::kAccent;
inline constexpr platform::Color kBarColor = theme::kGood;

// The root of a screen: an object with a canvas at the reference resolution.
platform::SceneObject& screenCanvas(platform::Engine& engine, std::string name, int sortOrder = 0);

// A child of `parent` whose rect in the parent's is exactly `r`.
platform::SceneObject& placedChild(platform::SceneObject& parent, std::string name,
                                   platform::Rect r);
// A child that fills its parent's rect.
platform::SceneObject& filledChild(platform::SceneObject& parent, std::string name);

// A full-size picture behind everything else of `parent`; it takes the presses that miss every
// button, so what lies under the screen is never pressed through it.
platform::Image& backdrop(platform::SceneObject& parent, std::string name, platform::Color color,
                          std::string picture = {});
// A screen's ground in the theme: its colour darkening towards the hills along its foot; a mode's
// own colour for mode 1 to 5, the screens' colour for 0.
platform::Image& screenBackdrop(platform::SceneObject& parent, int mode = 0);
// The dim under a dialog, over the whole of `parent`; it holds back presses meant for what is
// under the dialog.
platform::Image& dim(platform::SceneObject& parent);
// An opaque panel with rounded corners and a soft shadow, at `r` in `parent`; its children lie on
// it. `raised` is a card on a panel.
platform::SceneObject& panel(platform::SceneObject& parent, std::string name, platform::Rect r,
                             bool raised = false);

// A text that lets presses through to what lies under it (a button's label presses the button).
platform::Text& label(platform::SceneObject& parent, std::string name, platform::Rect r,
                      std::string text, theme::Type role);
// The same in the body face at a size of its own.
platform::Text& label(platform::SceneObject& parent, std::string name, platform::Rect r,
                      std::string text, int fontSize = 40);

// A fill bar (a statistic, 0 to 1) over a dark track.
platform::Image& fillBar(platform::SceneObject& parent, std::string name, platform::Rect r);

// A button with a label and a click, bound to nothing yet (a component binds it when it starts).
// It gives under the thumb (PressScale).
platform::Button& plainButton(platform::SceneObject& parent, std::string name, platform::Rect r,
                              std::string text);

// A button with a label, bound to `operation` of `target` (with `argument`), clicking as it goes.
platform::Button& button(platform::SceneObject& parent, std::string name, platform::Rect r,
                         std::string text, platform::Component& target, std::string operation,
                         platform::OpArg argument = {});

// Binds one more operation to an existing button, run after the ones bound before it.
void alsoBind(platform::Button& button, platform::Component& target, std::string operation,
              platform::OpArg argument = {});

// The screen's main way on (PLAY, BUY, CONTINUE, NEXT): the accent face, dark ink.
platform::Button& primary(platform::Button& button);
// An icon before the button's words (see the front ends' icon font for the names).
platform::Button& withIcon(platform::Button& button, std::string icon);
// The thumb control look for a button over the battlefield (see-through), and its give.
platform::Button& hudStyle(platform::Button& button);
// The give under the thumb, for a button made without the kit.
void pressFeedback(platform::Button& button);
// Every text of a branch over the battlefield (the mission's display) gets its halo, so it reads
// on sky and sand alike.
void overTheWorld(platform::SceneObject& branch);

// A dialog over `parent`: a dim over everything, an opaque box at `box` with the title along its
// top, marked as a dialog (so the display and the coin display step back while it is open) and
// popping in each time it shows (unless `popIn` is off: a dialog with a pop-in of its own).
// Built hidden unless `shown`.
struct DialogParts {
  platform::SceneObject& root;
  platform::SceneObject& box;
};
DialogParts dialogFrame(platform::SceneObject& parent, std::string name, platform::Rect box,
                        std::string title, bool shown = false, bool popIn = true);

}  // namespace scenes
