// The pictures the widgets name, drawn from flat shapes in the game's art style: we ship no
// picture files. A name with no drawing here is a plain rectangle of its image's colour.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/render/ui_renderer.hpp"

namespace app {

using platform::Color;
using platform::Vec2;

namespace {

Color withAlpha(Color c, float alpha) {
  return {c.r, c.g, c.b, c.a * alpha};
}

PixelRect inset(const PixelRect& r, float d) {
  return {r.x + d, r.y + d, std::max(0.0f, r.width - 2 * d), std::max(0.0f, r.height - 2 * d)};
}

Color tinted(Color c, Color tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// A gun seen from its side, in units of the picture's width (x right) and height (y down).
struct GunShape {
  float barrel;    // length of the barrel past the body
  float body;      // length of the body
  float magazine;  // depth of the magazine below the body
  bool scope;
  bool bipod;
  bool stock;
};

GunShape gunShape(std::string_view name) {
  if (name == "gun-smg")
    return {0.10f, 0.34f, 0.30f, false, false, false};
  if (name == "gun-rifle")
    return {0.30f, 0.36f, 0.20f, false, false, true};
  if (name == "gun-lmg")
    return {0.30f, 0.40f, 0.16f, false, true, true};
  if (name == "gun-sniper")
    return {0.40f, 0.34f, 0.10f, true, false, true};
  return {0.18f, 0.34f, 0.20f, false, false, true};  // the carbine
}

// The uniform of a figure, by its name: the characters by their names, the roster's players by
// their rank.
Color uniformOf(std::string_view name) {
  if (name == "character-desert")
    return {0.76f, 0.64f, 0.42f, 1.0f};
  if (name == "character-jungle")
    return {0.20f, 0.36f, 0.18f, 1.0f};
  if (name == "character-arctic")
    return {0.86f, 0.89f, 0.93f, 1.0f};
  if (name == "character-night")
    return {0.14f, 0.15f, 0.20f, 1.0f};
  constexpr std::array<Color, 7> ranks{{{0.42f, 0.45f, 0.30f, 1.0f},
                                        {0.36f, 0.42f, 0.28f, 1.0f},
                                        {0.30f, 0.38f, 0.26f, 1.0f},
                                        {0.35f, 0.32f, 0.24f, 1.0f},
                                        {0.24f, 0.30f, 0.22f, 1.0f},
                                        {0.30f, 0.28f, 0.30f, 1.0f},
                                        {0.20f, 0.22f, 0.26f, 1.0f}}};
  std::size_t h = 0;
  for (char c : name)
    h = h * 31 + static_cast<unsigned char>(c);
  return ranks[h % ranks.size()];
}

}  // namespace

bool UiRenderer::drawPicture(std::string_view name, const PixelRect& px, Color tint, float s,
                             const platform::UiTheme& theme) {
  const float w = px.width;
  const float h = px.height;
  const float side = std::min(w, h);
  const Vec2 c{px.x + w / 2.0f, px.y + h / 2.0f};
  if (name == "panel") {
    // Opaque in its own colour, with rounded corners and a soft shadow falling below it.
    const float drop = theme.shadowDrop * s;
    softShadow({px.x, px.y + drop, w, h}, theme.cornerRadius * s, theme.shadowSize * s,
               withAlpha(theme.shadow, tint.a), tint.a >= 1.0f);
    roundedRect(px, theme.cornerRadius * s, tint);
    // A lighter rim along the top edge catches the light.
    roundedRing(px, theme.cornerRadius * s, std::max(1.0f, s * 2.0f),
                {1.0f, 1.0f, 1.0f, 0.06f * tint.a});
    return true;
  }
  if (name == "plate") {
    // A flat rounded plate: behind a picture, a price, a tile's face.
    roundedRect(px, theme.cornerRadius * s * 0.7f, tint);
    return true;
  }
  if (name.ends_with("-backdrop")) {
    drawBackdrop(px, tint);
    return true;
  }
  if (name == "parachutist") {
    drawParachutist(px, tint);
    return true;
  }
  if (name == "selected-marker") {
    // A chevron pointing right, at what is chosen.
    triangle(px.x, px.y, px.x + w, c.y, px.x, px.y + h, tint);
    return true;
  }
  if (name == "autofire-off" || name == "autofire-on") {
    const bool on = name == "autofire-on";
    roundedRect(px, side * 0.25f,
                withAlpha(on ? theme.primary.face.normal : theme.hud.face.normal, tint.a));
    drawIcon("gun", inset(px, side * 0.12f), withAlpha(on ? theme.primary.ink : theme.ink, tint.a));
    return true;
  }
  if (name == "headshot-banner") {
    softShadow({px.x, px.y + 6.0f * s, w, h}, h / 2.0f, 16.0f * s, withAlpha(theme.shadow, tint.a));
    roundedRect(px, h / 2.0f, {0.72f * tint.r, 0.16f * tint.g, 0.14f * tint.b, 0.92f * tint.a});
    roundedRing(px, h / 2.0f, std::max(2.0f, 4.0f * s), withAlpha(theme.selectedMarker, tint.a));
    return true;
  }
  if (name == "scope") {
    // The view through a scope: black all round a round window, a fine cross and a ring.
    const float radius = h * 0.46f;
    const float outer = std::hypot(w, h);
    ring(c, outer, outer - radius, tinted({0.0f, 0.0f, 0.0f, 1.0f}, tint), 64);
    ring(c, radius, std::max(2.0f, h * 0.008f), tinted({0.05f, 0.05f, 0.05f, 1.0f}, tint), 64);
    const float line = std::max(1.0f, h * 0.002f);
    const Color hair = tinted({0.0f, 0.0f, 0.0f, 0.9f}, tint);
    fillRect({c.x - radius, c.y - line / 2.0f, radius * 2.0f, line}, hair);
    fillRect({c.x - line / 2.0f, c.y - radius, line, radius * 2.0f}, hair);
    // Thicker posts on the outer part of the cross guide the eye to the middle.
    const float post = line * 4.0f;
    for (const float sign : {-1.0f, 1.0f}) {
      fillRect({sign < 0.0f ? c.x - radius : c.x + radius * 0.45f, c.y - post / 2.0f,
                radius * 0.55f, post},
               hair);
      fillRect({c.x - post / 2.0f, sign < 0.0f ? c.y - radius : c.y + radius * 0.45f, post,
                radius * 0.55f},
               hair);
    }
    return true;
  }
  if (name == "coin") {
    disc(c, side * 0.48f, tinted({0.62f, 0.44f, 0.10f, 1.0f}, tint), 24);
    disc(c, side * 0.40f, tinted({0.96f, 0.78f, 0.24f, 1.0f}, tint), 24);
    ring(c, side * 0.30f, side * 0.05f, tinted({0.72f, 0.52f, 0.14f, 1.0f}, tint), 24);
    return true;
  }
  if (name == "tick") {
    // Two strokes, thick enough to read at a glance.
    const Color g = tinted({0.35f, 0.85f, 0.40f, 1.0f}, tint);
    const float t = side * 0.12f;
    const Vec2 a{c.x - side * 0.35f, c.y};
    const Vec2 b{c.x - side * 0.1f, c.y + side * 0.28f};
    const Vec2 e{c.x + side * 0.38f, c.y - side * 0.3f};
    triangle(a.x, a.y - t, b.x, b.y - t, b.x, b.y + t, g);
    triangle(a.x, a.y - t, b.x, b.y + t, a.x, a.y + t, g);
    triangle(b.x, b.y - t * 1.4f, e.x, e.y - t, e.x, e.y + t, g);
    triangle(b.x, b.y - t * 1.4f, e.x, e.y + t, b.x, b.y + t * 0.6f, g);
    return true;
  }
  if (name == "lock") {
    const Color metal = tinted({0.78f, 0.80f, 0.84f, 1.0f}, tint);
    ring({c.x, c.y - side * 0.08f}, side * 0.24f, side * 0.08f, metal, 20);
    fillRect({c.x - side * 0.32f, c.y - side * 0.05f, side * 0.64f, side * 0.45f},
             tinted({0.90f, 0.72f, 0.22f, 1.0f}, tint));
    disc({c.x, c.y + side * 0.12f}, side * 0.07f, {0.1f, 0.1f, 0.1f, tint.a}, 12);
    fillRect({c.x - side * 0.025f, c.y + side * 0.12f, side * 0.05f, side * 0.15f},
             {0.1f, 0.1f, 0.1f, tint.a});
    return true;
  }
  if (startsWith(name, "gun-")) {
    const GunShape g = gunShape(name);
    // Drawn on its frame: the gun alone.
    const Color metal = tinted({0.13f, 0.14f, 0.15f, 1.0f}, tint);
    const Color wood = tinted({0.42f, 0.28f, 0.16f, 1.0f}, tint);
    const float bodyH = h * 0.14f;
    const float stockW = g.stock ? w * 0.16f : 0.0f;
    // The whole gun, from the stock to the muzzle and from the scope to the magazine's foot, sits
    // in the middle of its frame.
    const float length = stockW + w * (g.body + g.barrel);
    const float left = c.x - length / 2.0f;
    const float above = g.scope ? bodyH * 0.9f : 0.0f;
    const float below = std::max({h * 0.16f, h * g.magazine, g.bipod ? h * 0.3f - bodyH : 0.0f,
                                  g.stock ? bodyH * 0.9f : 0.0f});
    const float y = c.y - (above + bodyH + below) / 2.0f + above;
    if (g.stock) {
      triangle(left, y, left + stockW, y, left + stockW, y + bodyH, wood);
      triangle(left, y, left + stockW, y + bodyH, left, y + bodyH * 1.9f, wood);
      triangle(left, y + bodyH * 1.9f, left + stockW, y + bodyH, left + stockW * 0.6f,
               y + bodyH * 1.9f, wood);
    }
    const float bodyX = left + stockW;
    const float bodyW = w * g.body;
    fillRect({bodyX, y, bodyW, bodyH}, metal);
    fillRect({bodyX + bodyW, y + bodyH * 0.3f, w * g.barrel, bodyH * 0.35f}, metal);
    fillRect({bodyX + bodyW * 0.15f, y + bodyH, bodyW * 0.14f, h * 0.16f}, wood);  // grip
    fillRect({bodyX + bodyW * 0.55f, y + bodyH, bodyW * 0.16f, h * g.magazine}, metal);
    if (g.scope) {
      fillRect({bodyX + bodyW * 0.2f, y - bodyH * 0.9f, bodyW * 0.55f, bodyH * 0.6f}, metal);
      fillRect({bodyX + bodyW * 0.4f, y - bodyH * 0.3f, bodyW * 0.1f, bodyH * 0.3f}, metal);
    }
    if (g.bipod) {
      const float bx = bodyX + bodyW + w * g.barrel * 0.7f;
      triangle(bx, y + bodyH * 0.6f, bx - w * 0.05f, y + h * 0.3f, bx - w * 0.035f, y + h * 0.3f,
               metal);
      triangle(bx, y + bodyH * 0.6f, bx + w * 0.035f, y + h * 0.3f, bx + w * 0.05f, y + h * 0.3f,
               metal);
    }
    return true;
  }
  if (startsWith(name, "player-") || startsWith(name, "character-")) {
    // A soldier standing, seen from the front, on a lighter plate.
    roundedRect(px, theme.cornerRadius * s, tinted({0.30f, 0.34f, 0.38f, 1.0f}, tint));
    const Color cloth = tinted(uniformOf(name), tint);
    const Color dark = tinted({0.12f, 0.12f, 0.12f, 1.0f}, tint);
    const Color skin = tinted({0.86f, 0.66f, 0.50f, 1.0f}, tint);
    const float u = std::min(w / 0.6f, h) / 10.0f;  // a tenth of the figure's height
    const float top = c.y - 4.6f * u;
    disc({c.x, top + 0.9f * u}, 0.8f * u, skin, 16);
    fillRect({c.x - 0.95f * u, top - 0.05f * u, 1.9f * u, 0.6f * u}, cloth);  // helmet
    fillRect({c.x - 1.3f * u, top + 1.9f * u, 2.6f * u, 3.4f * u}, cloth);    // torso
    fillRect({c.x - 1.3f * u, top + 4.6f * u, 2.6f * u, 0.4f * u}, dark);     // belt
    fillRect({c.x - 2.0f * u, top + 2.0f * u, 0.6f * u, 3.0f * u}, cloth);    // arms
    fillRect({c.x + 1.4f * u, top + 2.0f * u, 0.6f * u, 3.0f * u}, cloth);
    fillRect({c.x - 1.2f * u, top + 5.0f * u, 1.0f * u, 3.6f * u}, cloth);  // legs
    fillRect({c.x + 0.2f * u, top + 5.0f * u, 1.0f * u, 3.6f * u}, cloth);
    fillRect({c.x - 1.3f * u, top + 8.6f * u, 1.2f * u, 0.6f * u}, dark);  // boots
    fillRect({c.x + 0.1f * u, top + 8.6f * u, 1.2f * u, 0.6f * u}, dark);
    return true;
  }
  return false;
}

void UiRenderer::drawParachutist(const PixelRect& px, Color tint) {
  // A jumper under an open canopy, in the game's flat shapes: the canopy's panels alternate in
  // two colours, the lines run from its rim to the harness.
  const float w = px.width;
  const float h = px.height;
  const Vec2 top{px.x + w / 2.0f, px.y + h * 0.08f};
  const float rx = w * 0.46f;
  const float ry = h * 0.30f;
  const Color light = tinted({0.96f, 0.66f, 0.22f, 1.0f}, tint);
  const Color dark = tinted({0.74f, 0.44f, 0.14f, 1.0f}, tint);
  constexpr int kPanels = 8;
  const Vec2 hub{top.x, top.y + ry};
  std::array<Vec2, kPanels + 1> rim{};
  for (int i = 0; i <= kPanels; ++i) {
    const float a = 3.14159265f * (1.0f - static_cast<float>(i) / kPanels);
    rim[static_cast<std::size_t>(i)] = {hub.x + rx * std::cos(a), hub.y - ry * std::sin(a)};
  }
  for (int i = 0; i < kPanels; ++i) {
    const Vec2 a = rim[static_cast<std::size_t>(i)];
    const Vec2 b = rim[static_cast<std::size_t>(i + 1)];
    triangle(hub.x, hub.y + ry * 0.25f, a.x, a.y, b.x, b.y, i % 2 == 0 ? light : dark);
  }
  const Vec2 harness{top.x, px.y + h * 0.70f};
  const Color line = tinted({0.85f, 0.85f, 0.80f, 0.8f}, tint);
  const float t = std::max(1.0f, w * 0.004f);
  for (int i = 0; i <= kPanels; i += 2) {
    const Vec2 r = rim[static_cast<std::size_t>(i)];
    const Vec2 d = glm::normalize(harness - r);
    const Vec2 n{-d.y * t, d.x * t};
    triangle(r.x - n.x, r.y - n.y, r.x + n.x, r.y + n.y, harness.x, harness.y, line);
  }
  const Color body = tinted({0.20f, 0.26f, 0.22f, 1.0f}, tint);
  const float u = h * 0.05f;
  disc({harness.x, harness.y + u * 0.2f}, u * 0.9f, tinted({0.86f, 0.66f, 0.50f, 1.0f}, tint), 16);
  fillRect({harness.x - u, harness.y + u, u * 2.0f, u * 2.6f}, body);
  fillRect({harness.x - u, harness.y + u * 3.6f, u * 0.8f, u * 2.2f}, body);
  fillRect({harness.x + u * 0.2f, harness.y + u * 3.6f, u * 0.8f, u * 2.2f}, body);
}

void UiRenderer::drawBackdrop(const PixelRect& px, Color tint) {
  // A screen's ground: its colour, lighter at the top and darker at the foot, with two ridges of
  // hills across the bottom, the farther one paler, in the game's low-poly style.
  const Color top{std::min(1.0f, tint.r * 1.35f), std::min(1.0f, tint.g * 1.35f),
                  std::min(1.0f, tint.b * 1.35f), tint.a};
  const Color foot{tint.r * 0.55f, tint.g * 0.55f, tint.b * 0.55f, tint.a};
  const float x1 = px.x + px.width;
  const float y1 = px.y + px.height;
  // Drawn first and opaque (the usual case: a screen's ground under everything), it needs no
  // blending; that saves a read of every pixel of the screen.
  const bool opaqueLead = vertices_.size() == opaqueLead_ && tint.a >= 1.0f;
  emit(px.x, px.y, -1.0f, -1.0f, top);
  emit(x1, px.y, -1.0f, -1.0f, top);
  emit(x1, y1, -1.0f, -1.0f, foot);
  emit(px.x, px.y, -1.0f, -1.0f, top);
  emit(x1, y1, -1.0f, -1.0f, foot);
  emit(px.x, y1, -1.0f, -1.0f, foot);
  // Peaks as fractions of the width and of the height from the foot.
  constexpr std::array<Vec2, 9> kFar{{{0.0f, 0.26f},
                                      {0.12f, 0.34f},
                                      {0.25f, 0.24f},
                                      {0.38f, 0.38f},
                                      {0.52f, 0.27f},
                                      {0.66f, 0.36f},
                                      {0.78f, 0.25f},
                                      {0.9f, 0.33f},
                                      {1.0f, 0.28f}}};
  constexpr std::array<Vec2, 8> kNear{{{0.0f, 0.16f},
                                       {0.16f, 0.22f},
                                       {0.3f, 0.13f},
                                       {0.47f, 0.2f},
                                       {0.6f, 0.12f},
                                       {0.74f, 0.21f},
                                       {0.88f, 0.14f},
                                       {1.0f, 0.19f}}};
  auto ridge = [&](const auto& peaks, Color colour) {
    for (std::size_t i = 0; i + 1 < peaks.size(); ++i) {
      const float xa = px.x + peaks[i].x * px.width;
      const float xb = px.x + peaks[i + 1].x * px.width;
      const float ya = y1 - peaks[i].y * px.height;
      const float yb = y1 - peaks[i + 1].y * px.height;
      triangle(xa, ya, xb, yb, xb, y1, colour);
      triangle(xa, ya, xb, y1, xa, y1, colour);
    }
  };
  ridge(kFar, {tint.r * 0.8f, tint.g * 0.8f, tint.b * 0.8f, tint.a});
  ridge(kNear, {tint.r * 0.45f, tint.g * 0.45f, tint.b * 0.45f, tint.a});
  if (opaqueLead)
    opaqueLead_ = vertices_.size();
}

}  // namespace app
