#pragma once
// How the widgets look, held by the widget system for every front end to draw by: the colours of
// each state of a control, the panels' corners and shadow, the bars, the faces of the two fonts
// and the timing of the small motions (a panel's pop-in, a button's press). A game sets its own
// theme once (UiSystem::setTheme); the values here are the engine's plain look for one that sets
// none. Screens never pick colours of their own: they take them from the theme.

#include "platform/engine/color.hpp"

namespace platform {

// Which of the two fonts a text is set in: the display face for titles and buttons, the body
// face for everything read at length.
enum class TextFace { Body, Display };
// Where a text's lines sit across its rect; they are always centred up and down.
enum class TextAlign { Centre, Left, Right };

// What a button is for, which sets its colours: the one main way on from a screen, any other
// button, or a control over the 3D view (see-through, so the battlefield shows round it).
enum class ButtonStyle { Primary, Secondary, Hud };

// A control's colours in each of its states. Every state also changes shape (a pressed button
// shrinks and sinks, a disabled one is hatched, a selected one carries a marker), so no state
// hangs on its colour alone.
struct StateColors {
  Color normal;
  Color hover;
  Color pressed;
  Color disabled;
  Color selected;
};

struct ButtonLook {
  StateColors face;
  Color edge;
  Color ink;  // the label's colour on this face
  Color disabledInk;
};

struct UiTheme {
  ButtonLook primary{{{0.22f, 0.42f, 0.70f, 1.0f},
                      {0.28f, 0.50f, 0.80f, 1.0f},
                      {0.15f, 0.30f, 0.50f, 1.0f},
                      {0.30f, 0.32f, 0.36f, 1.0f},
                      {0.28f, 0.50f, 0.80f, 1.0f}},
                     {0.85f, 0.90f, 1.0f, 0.9f},
                     {0.95f, 0.96f, 0.98f, 1.0f},
                     {0.60f, 0.62f, 0.66f, 1.0f}};
  ButtonLook secondary = primary;
  ButtonLook hud = primary;
  // The marker a selected control carries (a bar along its foot and an outline).
  Color selectedMarker{0.95f, 0.75f, 0.25f, 1.0f};

  // Panels drawn from the "panel" picture: rounded, opaque in their image's colour, with a soft
  // shadow below them.
  float cornerRadius = 0.0f;  // canvas units; also the buttons', the fields' and the tiles'
  float shadowSize = 0.0f;    // how far the shadow's soft edge reaches, canvas units
  float shadowDrop = 0.0f;    // how far the shadow falls below the panel, canvas units
  Color shadow{0.0f, 0.0f, 0.0f, 0.0f};

  // Fields: a toggle's box, a slider's track, a dropdown's box and its open list.
  Color field{0.10f, 0.11f, 0.14f, 0.9f};
  Color fieldEdge{0.85f, 0.90f, 1.0f, 0.9f};
  Color fill{0.36f, 0.70f, 0.42f, 1.0f};  // what is on, filled or chosen
  Color handle{0.95f, 0.95f, 0.95f, 1.0f};
  Color listRow{0.16f, 0.19f, 0.24f, 1.0f};
  Color listRowChosen{0.22f, 0.42f, 0.70f, 1.0f};
  Color ink{0.95f, 0.96f, 0.98f, 1.0f};

  // A panel pops in from this scale and from clear over this long, and a button shrinks to this
  // scale while it is held, easing there over this long; both on the unscaled clock, so a
  // paused game's dialogs move as any other.
  float popInFrom = 1.0f;
  float popInSeconds = 0.0f;
  float pressScale = 1.0f;
  float pressSeconds = 0.0f;

  const ButtonLook& button(ButtonStyle style) const {
    switch (style) {
      case ButtonStyle::Primary:
        return primary;
      case ButtonStyle::Hud:
        return hud;
      case ButtonStyle::Secondary:
        break;
    }
    return secondary;
  }
};

}  // namespace platform
