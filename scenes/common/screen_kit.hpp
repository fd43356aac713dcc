#pragma once
// The few shapes every screen is made of, laid out on the 1920×1080 reference canvas (x right and
// y up from the bottom left): a canvas root, a backdrop, text, fill bars and buttons whose labels
// pass presses on to them. Every button is bound to its operation by name, so a tap at its rect
// (a player, the desktop front end, the automation driver) is the only way it is pressed.

#include <string>

#include "platform/engine/color.hpp"
#include "platform/engine/fwd.hpp"
#include "platform/engine/operations.hpp"
#include "platform/ui/fwd.hpp"
#include "platform/ui/rect.hpp"

namespace scenes {

// Colours of the menus.
inline constexpr platform::Color kInk{0.96f, 0.96f, 0.92f, 1.0f};
inline constexpr platform::Color kPanel{0.10f, 0.13f, 0.11f, 0.92f};
inline constexpr platform::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr platform::Color kAccent{0.88f, 0.62f, 0.16f, 1.0f};
inline constexpr platform::Color kBarColor{0.36f, 0.78f, 0.32f, 1.0f};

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

// A text that lets presses through to what lies under it (a button's label presses the button).
platform::Text& label(platform::SceneObject& parent, std::string name, platform::Rect r,
                      std::string text, int fontSize = 40);

// A fill bar (a statistic, 0 to 1) over a dark track.
platform::Image& fillBar(platform::SceneObject& parent, std::string name, platform::Rect r);

// A button with a label and a click, bound to nothing yet (a component binds it when it starts).
platform::Button& plainButton(platform::SceneObject& parent, std::string name, platform::Rect r,
                              std::string text);

// A button with a label, bound to `operation` of `target` (with `argument`), clicking as it goes.
platform::Button& button(platform::SceneObject& parent, std::string name, platform::Rect r,
                         std::string text, platform::Component& target, std::string operation,
                         platform::OpArg argument = {});

// Binds one more operation to an existing button, run after the ones bound before it.
void alsoBind(platform::Button& button, platform::Component& target, std::string operation,
              platform::OpArg argument = {});

}  // namespace scenes
