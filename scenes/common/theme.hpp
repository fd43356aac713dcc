#pragma once
// The game's look, written in one place: the palette, the type scale, the spacing, the panels'
// corners and shadow, the buttons' states and the small motions. Every screen and the mission's
// display take their colours, sizes and faces from here (through screen_kit); none picks its own.
// uiTheme() is the same look as the widget system's theme, which the front ends draw by.

#include "platform/engine/color.hpp"
#include "platform/ui/theme.hpp"

namespace scenes::theme {

using platform::Color;

// The palette: dark slate surfaces, warm white ink, an amber accent for the way on, a green for
// what is done or owned, a red for danger.
inline constexpr Color kInk{0.95f, 0.93f, 0.88f, 1.0f};
inline constexpr Color kInkMuted{0.68f, 0.72f, 0.76f, 1.0f};
inline constexpr Color kInkFaint{0.45f, 0.50f, 0.55f, 1.0f};
inline constexpr Color kInkOnAccent{0.12f, 0.10f, 0.08f, 1.0f};
inline constexpr Color kAccent{0.96f, 0.66f, 0.22f, 1.0f};
inline constexpr Color kGood{0.40f, 0.78f, 0.46f, 1.0f};
inline constexpr Color kDanger{0.88f, 0.34f, 0.30f, 1.0f};
inline constexpr Color kSurface{0.14f, 0.18f, 0.22f, 1.0f};        // panels, opaque
inline constexpr Color kSurfaceRaised{0.20f, 0.25f, 0.30f, 1.0f};  // cards and plates on a panel
inline constexpr Color kSurfaceSunk{0.08f, 0.10f, 0.13f, 1.0f};    // tracks and fields
inline constexpr Color kScreen{0.13f, 0.17f, 0.21f, 1.0f};         // a screen's ground
inline constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.62f};              // under a dialog
inline constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.45f};
inline constexpr Color kHudInk{1.0f, 1.0f, 1.0f, 0.92f};

// Each mode's own colour: its mission screen's ground and its card on the mode screen.
Color modeColour(int mode);

// The type scale, canvas units on the 1920×1080 canvas. Titles and buttons are set in the
// display face (tall capitals), everything read at length in the body face.
enum class Type {
  Hero,     // the game's name
  Title,    // a screen's or a dialog's title
  Heading,  // a card's or a section's name, a big figure
  Button,   // a button's label
  Body,     // messages, descriptions
  Caption,  // a control's or a bar's name, a tile's second line
  Small,    // fine print
};
struct TypeStyle {
  int size;
  platform::TextFace face;
  Color color;
};
TypeStyle type(Type role);

// Spacing: everything sits on a grid of 8 canvas units; screens keep a margin of 60 to the edge
// and a gap of 24 between neighbours.
inline constexpr float kUnit = 8.0f;
inline constexpr float kGap = 24.0f;
inline constexpr float kMargin = 60.0f;

// The widget system's theme built from the values above.
const platform::UiTheme& uiTheme();

}  // namespace scenes::theme
