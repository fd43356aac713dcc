/*
 * Turns the palette into lookups by mode and by text role, and into one finished widget theme.
 * uiTheme runs build on its first call and hands out that same object afterwards. Shades derived
 * from a palette constant follow it when it changes; those written as literals in build have to be
 * adjusted by hand.
 */
#include "scenes/common/theme.hpp"

#include <array>

namespace scenes::theme {

Color modeColour(int mode) {
  // Free green, simple sand, killer red, hard ice, expert violet.
  static constexpr std::array<Color, 5> kModes{{{0.22f, 0.40f, 0.27f, 1.0f},
                                                {0.50f, 0.40f, 0.22f, 1.0f},
                                                {0.50f, 0.20f, 0.18f, 1.0f},
                                                {0.26f, 0.40f, 0.52f, 1.0f},
                                                {0.32f, 0.26f, 0.46f, 1.0f}}};
  // Checked before the subtraction, so the index stays within 0 to 4; mode 0 or 6 gets the plain
  // screen colour.
  if (mode < 1 || mode > static_cast<int>(kModes.size()))
    return kScreen;
  return kModes[static_cast<std::size_t>(mode - 1)];
}

TypeStyle type(Type role) {
  using platform::TextFace;
  switch (role) {
    case Type::Hero:
      return {150, TextFace::Display, kInk};
    case Type::Title:
      return {84, TextFace::Display, kInk};
    case Type::Heading:
      return {56, TextFace::Display, kInk};
    case Type::Button:
      return {44, TextFace::Display, kInk};
    case Type::Body:
      return {34, TextFace::Body, kInk};
    case Type::Caption:
      return {28, TextFace::Body, kInkMuted};
    case Type::Small:
      return {24, TextFace::Body, kInkMuted};
  }
  // Reached only by a value outside the enum, since each role returns above; it matches Body.
  return {34, TextFace::Body, kInk};
}

namespace {

// Moves each channel by the share `by` of its distance to 1, so it cannot overshoot for shares
// from 0 to 1: 0.22 with 0.2 becomes 0.376. Alpha is kept.
Color lighter(Color c, float by) {
  return {c.r + (1.0f - c.r) * by, c.g + (1.0f - c.g) * by, c.b + (1.0f - c.b) * by, c.a};
}
// Scales the channels towards black and keeps alpha: 0.96 with 0.25 becomes 0.72.
Color darker(Color c, float by) {
  return {c.r * (1.0f - by), c.g * (1.0f - by), c.b * (1.0f - by), c.a};
}

platform::UiTheme build() {
  platform::UiTheme t;
  // Filled by position: five face colours in the inner braces, then three single colours. The
  // order has to match the platform's struct.
  t.primary = {{kAccent,
                lighter(kAccent, 0.2f),
                darker(kAccent, 0.25f),
                {0.32f, 0.30f, 0.27f, 1.0f},
                lighter(kAccent, 0.1f)},
               darker(kAccent, 0.35f),
               kInkOnAccent,
               kInkFaint};
  const Color face{0.24f, 0.30f, 0.36f, 1.0f};
  t.secondary = {{face,
                  lighter(face, 0.12f),
                  darker(face, 0.3f),
                  {0.17f, 0.20f, 0.23f, 1.0f},
                  {0.30f, 0.36f, 0.42f, 1.0f}},
                 {0.36f, 0.43f, 0.50f, 1.0f},
                 kInk,
                 kInkFaint};
  // Over the battlefield: see-through, so the world shows round the thumbs.
  const Color hud{0.08f, 0.10f, 0.12f, 0.62f};
  t.hud = {{hud,
            {0.14f, 0.17f, 0.20f, 0.65f},
            {0.30f, 0.22f, 0.08f, 0.75f},
            {0.08f, 0.10f, 0.12f, 0.35f},
            {0.30f, 0.22f, 0.08f, 0.70f}},
           {1.0f, 1.0f, 1.0f, 0.45f},
           kHudInk,
           {1.0f, 1.0f, 1.0f, 0.4f}};
  t.selectedMarker = kAccent;
  t.cornerRadius = 18.0f;
  t.shadowSize = 28.0f;
  t.shadowDrop = 10.0f;
  t.shadow = kShadow;
  t.field = kSurfaceSunk;
  t.fieldEdge = {0.36f, 0.43f, 0.50f, 1.0f};
  t.fill = kAccent;
  t.handle = kInk;
  t.listRow = kSurfaceRaised;
  t.listRowChosen = kAccent;
  t.ink = kInk;
  t.popInFrom = 0.92f;
  t.popInSeconds = 0.18f;
  t.pressScale = 0.95f;
  t.pressSeconds = 0.08f;
  return t;
}

}  // namespace

const platform::UiTheme& uiTheme() {
  static const platform::UiTheme theme = build();
  return theme;
}

}  // namespace scenes::theme
