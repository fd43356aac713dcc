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

bool UiRenderer::drawPicture(std::string_view name, const PixelRect& px, Color tint) {
  const float w = px.width;
  const float h = px.height;
  const float side = std::min(w, h);
  const Vec2 c{px.x + w / 2.0f, px.y + h / 2.0f};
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
    fillRect(px, tinted({0.30f, 0.33f, 0.36f, 1.0f}, tint));
    const Color metal = tinted({0.13f, 0.14f, 0.15f, 1.0f}, tint);
    const Color wood = tinted({0.42f, 0.28f, 0.16f, 1.0f}, tint);
    const float left = px.x + w * 0.08f;
    const float y = px.y + h * 0.40f;
    const float bodyH = h * 0.14f;
    const float stockW = g.stock ? w * 0.16f : 0.0f;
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
    fillRect(px, tinted({0.30f, 0.34f, 0.38f, 1.0f}, tint));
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

}  // namespace app
