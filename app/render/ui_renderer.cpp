#include "app/render/ui_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/render/dropdown_list.hpp"
#include "app/render/minimap_hud.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/fade/scene_fade.hpp"
#include "platform/input/input.hpp"
#include "platform/minimap/minimap.hpp"
#include "platform/minimap/minimap_view.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/control_button.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {

using platform::Color;

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  vec2 ndc = vec2(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0);
  gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
// Solid shapes carry a u below zero and ignore the texture, so they need not switch away from
// the glyph atlas: one draw for a whole screen of widgets and their texts.
void main() {
  float cover = vUv.x < 0.0 ? 1.0 : texture(uTexture, vUv).r;
  fragColor = vec4(vColor.rgb, vColor.a * cover);
}
)";

// The widgets' own palette, for the parts no Image of the scene colours.
constexpr Color kPanel{0.16f, 0.19f, 0.24f, 0.92f};
constexpr Color kButton{0.22f, 0.42f, 0.70f, 1.0f};
constexpr Color kEdge{0.85f, 0.90f, 1.0f, 0.9f};
constexpr Color kTrack{0.10f, 0.11f, 0.14f, 0.9f};
constexpr Color kFill{0.36f, 0.70f, 0.42f, 1.0f};
constexpr Color kHandle{0.95f, 0.95f, 0.95f, 1.0f};
constexpr Color kText{0.95f, 0.96f, 0.98f, 1.0f};

Color withAlpha(Color c, float alpha) {
  return {c.r, c.g, c.b, c.a * alpha};
}
Color darker(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}
Color grey(Color c) {
  const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return {l * 0.7f + 0.15f, l * 0.7f + 0.15f, l * 0.7f + 0.15f, c.a};
}

// Words of `text` broken into lines no wider than `width`; newlines always break.
std::vector<std::string> wrapLines(const GlyphAtlas& atlas, std::string_view text, float width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t nl = text.find('\n', start);
    const std::string_view para =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    std::string line;
    std::size_t i = 0;
    while (i <= para.size()) {
      const std::size_t sp = para.find(' ', i);
      const std::string_view word =
          para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
      const std::string candidate =
          line.empty() ? std::string(word) : line + " " + std::string(word);
      if (!line.empty() && atlas.measure(candidate) > width) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = candidate;
      }
      if (sp == std::string_view::npos)
        break;
      i = sp + 1;
    }
    lines.push_back(line);
    if (nl == std::string_view::npos)
      break;
    start = nl + 1;
  }
  return lines;
}

PixelRect inset(const PixelRect& r, float d) {
  return {r.x + d, r.y + d, std::max(0.0f, r.width - 2 * d), std::max(0.0f, r.height - 2 * d)};
}

}  // namespace

UiRenderer::UiRenderer(std::unique_ptr<Font> font)
    : program_(kVertex, kFragment), font_(std::move(font)) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  const unsigned char one = 255;
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &one);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiRenderer::~UiRenderer() {
  for (auto& [size, tex] : atlasTextures_)
    glDeleteTextures(1, &tex);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

GLuint UiRenderer::atlasTexture(const GlyphAtlas& atlas) {
  auto it = atlasTextures_.find(atlas.pixelSize());
  if (it != atlasTextures_.end())
    return it->second;
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, bound_);
  atlasTextures_[atlas.pixelSize()] = tex;
  return tex;
}

void UiRenderer::begin(int width, int height) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  glUniform2f(program_.uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(program_.uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  bound_ = white_;
  glBindTexture(GL_TEXTURE_2D, white_);
  vertices_.clear();
}

void UiRenderer::flush(FrameStats& stats) {
  if (vertices_.empty())
    return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++stats.drawCalls;
  vertices_.clear();
}

void UiRenderer::useTexture(GLuint texture) {
  if (texture == bound_)
    return;
  flush(*stats_);
  bound_ = texture;
  glBindTexture(GL_TEXTURE_2D, texture);
}

void UiRenderer::triangle(float x0, float y0, float x1, float y1, float x2, float y2, Color c) {
  for (auto [x, y] : {std::pair{x0, y0}, {x1, y1}, {x2, y2}})
    vertices_.push_back({x, y, -1.0f, -1.0f, c.r, c.g, c.b, c.a});
}

void UiRenderer::fillRect(const PixelRect& r, Color c) {
  if (r.width <= 0.0f || r.height <= 0.0f || c.a <= 0.0f)
    return;
  const float x1 = r.x + r.width;
  const float y1 = r.y + r.height;
  triangle(r.x, r.y, x1, r.y, x1, y1, c);
  triangle(r.x, r.y, x1, y1, r.x, y1, c);
}

void UiRenderer::outline(const PixelRect& r, float t, Color c) {
  fillRect({r.x, r.y, r.width, t}, c);
  fillRect({r.x, r.y + r.height - t, r.width, t}, c);
  fillRect({r.x, r.y + t, t, r.height - 2 * t}, c);
  fillRect({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, c);
}

void UiRenderer::disc(platform::Vec2 c, float radius, Color color, int segments) {
  if (radius <= 0.0f || color.a <= 0.0f)
    return;
  const float step = 6.2831853f / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {
    const float a0 = step * static_cast<float>(i);
    const float a1 = a0 + step;
    triangle(c.x, c.y, c.x + radius * std::cos(a0), c.y + radius * std::sin(a0),
             c.x + radius * std::cos(a1), c.y + radius * std::sin(a1), color);
  }
}

void UiRenderer::ring(platform::Vec2 c, float radius, float thickness, Color color, int segments) {
  if (radius <= 0.0f || color.a <= 0.0f)
    return;
  const float inner = std::max(radius - thickness, 0.0f);
  const float step = 6.2831853f / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {
    const float a0 = step * static_cast<float>(i);
    const float a1 = a0 + step;
    const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
    triangle(c.x + radius * c0, c.y + radius * s0, c.x + radius * c1, c.y + radius * s1,
             c.x + inner * c1, c.y + inner * s1, color);
    triangle(c.x + radius * c0, c.y + radius * s0, c.x + inner * c1, c.y + inner * s1,
             c.x + inner * c0, c.y + inner * s0, color);
  }
}

void UiRenderer::drawText(std::string_view text, const PixelRect& box, int pixelSize, Color color,
                          bool centred) {
  if (!font_ || text.empty() || color.a <= 0.0f)
    return;
  const GlyphAtlas& atlas = font_->atlas(pixelSize);
  useTexture(atlasTexture(atlas));
  const std::vector<std::string> lines = wrapLines(atlas, text, box.width);
  const float total = atlas.lineHeight() * static_cast<float>(lines.size());
  float top = box.y + (box.height - total) / 2.0f;
  for (const std::string& line : lines) {
    const float w = atlas.measure(line);
    float pen = std::round(centred ? box.x + (box.width - w) / 2.0f : box.x);
    const float baseline = std::round(top + atlas.ascent());
    for (std::uint32_t cp : decodeUtf8(line)) {
      const GlyphQuad q = atlas.quad(cp, pen, baseline);
      if (q.x1 <= q.x0)
        continue;
      const Vertex v[4] = {{q.x0, q.y0, q.s0, q.t0, color.r, color.g, color.b, color.a},
                           {q.x1, q.y0, q.s1, q.t0, color.r, color.g, color.b, color.a},
                           {q.x1, q.y1, q.s1, q.t1, color.r, color.g, color.b, color.a},
                           {q.x0, q.y1, q.s0, q.t1, color.r, color.g, color.b, color.a}};
      for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back(v[i]);
    }
    top += atlas.lineHeight();
  }
}

void UiRenderer::drawWidget(platform::Engine& engine, const platform::UiDrawItem& item,
                            const CanvasMapping& mapping) {
  const PixelRect px = mapping.toPixels(item.rect);
  const float a = item.alpha;
  const float s = mapping.scale();
  const float edge = std::max(1.0f, std::round(3.0f * s));
  platform::Widget* w = item.widget;
  const platform::SceneObject& object = w->object();

  if (auto* image = dynamic_cast<platform::Image*>(w)) {
    // Filled from the left, as bars of health and loading are read.
    const PixelRect filled{px.x, px.y, px.width * image->fillAmount(), px.height};
    if (image->fillAmount() >= 1.0f &&
        drawPicture(image->picture(), px, withAlpha(image->color(), a)))
      return;
    fillRect(filled, withAlpha(image->color(), a));
    return;
  }
  if (auto* text = dynamic_cast<platform::Text*>(w)) {
    drawText(text->text(), px, static_cast<int>(std::lround(text->fontSize() * s)),
             withAlpha(text->color(), a), true);
    return;
  }
  auto* selectable = dynamic_cast<platform::Selectable*>(w);
  if (!selectable)
    return;
  const bool live = selectable->isInteractable();
  // A control button is held by a finger (or the mouse) through the input, not the widgets.
  const auto* control = dynamic_cast<platform::ControlButton*>(w);
  const bool held = control ? engine.system<platform::Input>().held(control->control)
                            : engine.system<platform::UiSystem>().heldDown() == selectable;

  if (dynamic_cast<platform::Button*>(w)) {
    const bool ownLook = object.getComponent<platform::Image>() == nullptr;
    Color face = live ? kButton : grey(kButton);
    if (held)
      face = darker(face, 0.7f);
    if (ownLook)
      fillRect(px, withAlpha(face, a));
    else if (held || !live)
      fillRect(px, withAlpha(Color{0.0f, 0.0f, 0.0f, held ? 0.3f : 0.45f}, a));
    // A held button sinks: its edge thickens on top, as if pressed in.
    outline(px, held ? edge * 2.0f : edge, withAlpha(live ? kEdge : grey(kEdge), a));
    if (!live) {
      // Hatching says "not now" without relying on the grey.
      for (float x = px.x; x < px.x + px.width; x += 12.0f * std::max(s, 0.5f))
        fillRect({x, px.y + px.height / 2.0f - edge / 2.0f, edge * 2.0f, edge},
                 withAlpha(kEdge, a * 0.6f));
    }
    return;
  }
  if (auto* toggle = dynamic_cast<platform::Toggle*>(w)) {
    const float side = std::min(px.height, px.width);
    const PixelRect box{px.x, px.y + (px.height - side) / 2.0f, side, side};
    fillRect(box, withAlpha(kTrack, a));
    outline(box, edge, withAlpha(live ? kEdge : grey(kEdge), a));
    if (toggle->isOn())
      fillRect(inset(box, side * 0.22f), withAlpha(live ? kFill : grey(kFill), a));
    return;
  }
  if (auto* slider = dynamic_cast<platform::Slider*>(w)) {
    const float t = slider->normalizedValue();
    const PixelRect track{px.x, px.y + px.height * 0.35f, px.width, px.height * 0.3f};
    fillRect(track, withAlpha(kTrack, a));
    fillRect({track.x, track.y, track.width * t, track.height},
             withAlpha(live ? kFill : grey(kFill), a));
    const float hw = std::max(px.height * 0.5f, 4.0f);
    const PixelRect handle{px.x + px.width * t - hw / 2.0f, px.y, hw, px.height};
    fillRect(handle, withAlpha(live ? kHandle : grey(kHandle), a));
    outline(handle, edge, withAlpha(kTrack, a));
    return;
  }
  if (auto* dropdown = dynamic_cast<platform::Dropdown*>(w)) {
    fillRect(px, withAlpha(held ? darker(kPanel, 0.7f) : kPanel, a));
    outline(px, edge, withAlpha(live ? kEdge : grey(kEdge), a));
    const float arrow = px.height * 0.3f;
    const float cx = px.x + px.width - px.height * 0.5f;
    const float cy = px.y + px.height * 0.5f;
    const Color ac = withAlpha(kText, a);
    if (dropdown->expanded())
      triangle(cx - arrow, cy + arrow / 2, cx + arrow, cy + arrow / 2, cx, cy - arrow / 2, ac);
    else
      triangle(cx - arrow, cy - arrow / 2, cx + arrow, cy - arrow / 2, cx, cy + arrow / 2, ac);
    const PixelRect label{px.x + px.height * 0.4f, px.y, px.width - px.height * 1.4f, px.height};
    drawText(dropdown->captionText(), label, static_cast<int>(std::lround(px.height * 0.45f)),
             withAlpha(kText, a), false);
  }
}

void UiRenderer::drawMinimap(platform::Engine& engine, const CanvasMapping& mapping) {
  platform::SceneObject* player = minimapPlayer(engine);
  if (!player)
    return;
  const platform::MinimapView view =
      platform::buildMinimapView(engine.system<platform::Minimap>(), *player, kMinimapGroundRadius);
  const float s = mapping.scale();
  auto toPixel = [&mapping](platform::Vec2 canvas) {
    const PixelRect p = mapping.toPixels({canvas.x, canvas.y, 0.0f, 0.0f});
    return platform::Vec2{p.x, p.y};
  };
  const platform::Vec2 centre = toPixel(kMinimapCentre);
  const float radius = kMinimapRadius * s;
  disc(centre, radius, {0.07f, 0.09f, 0.08f, 0.72f}, 48);
  ring(centre, radius * 0.5f, std::max(1.0f, s * 2.0f), {1.0f, 1.0f, 1.0f, 0.18f}, 48);
  ring(centre, radius, std::max(2.0f, s * 4.0f), kEdge, 48);
  // North of the player's heading is up: the player is the arrow in the middle.
  const float a = kMinimapBlipSize * 1.3f * s;
  triangle(centre.x, centre.y - a, centre.x + a * 0.75f, centre.y + a * 0.8f, centre.x,
           centre.y + a * 0.35f, kHandle);
  triangle(centre.x, centre.y - a, centre.x, centre.y + a * 0.35f, centre.x - a * 0.75f,
           centre.y + a * 0.8f, kHandle);
  const float b = kMinimapBlipSize * s;
  const Color dark{0.0f, 0.0f, 0.0f, 0.85f};
  for (const platform::MinimapBlip& blip : view.blips) {
    const platform::Vec2 p = toPixel(blipCanvasPoint(blip.position));
    const Color c{blip.colour.r, blip.colour.g, blip.colour.b, 1.0f};
    switch (blipShape(blip.kind)) {
      case BlipShape::Diamond:
        triangle(p.x, p.y - b * 1.25f, p.x + b * 1.25f, p.y, p.x, p.y + b * 1.25f, dark);
        triangle(p.x, p.y - b * 1.25f, p.x, p.y + b * 1.25f, p.x - b * 1.25f, p.y, dark);
        triangle(p.x, p.y - b, p.x + b, p.y, p.x, p.y + b, c);
        triangle(p.x, p.y - b, p.x, p.y + b, p.x - b, p.y, c);
        break;
      case BlipShape::Circle:
        disc(p, b * 1.2f, dark, 16);
        disc(p, b * 0.95f, c, 16);
        break;
      case BlipShape::Square:
        fillRect({p.x - b * 1.15f, p.y - b * 1.15f, b * 2.3f, b * 2.3f}, dark);
        fillRect({p.x - b * 0.9f, p.y - b * 0.9f, b * 1.8f, b * 1.8f}, c);
        break;
      case BlipShape::Cross:
        fillRect({p.x - b * 1.1f, p.y - b * 0.45f, b * 2.2f, b * 0.9f}, dark);
        fillRect({p.x - b * 0.45f, p.y - b * 1.1f, b * 0.9f, b * 2.2f}, dark);
        fillRect({p.x - b * 0.9f, p.y - b * 0.25f, b * 1.8f, b * 0.5f}, c);
        fillRect({p.x - b * 0.25f, p.y - b * 0.9f, b * 0.5f, b * 1.8f}, c);
        break;
      case BlipShape::Ring:
        ring(p, b * 1.2f, b * 0.75f, dark, 16);
        ring(p, b * 1.0f, b * 0.4f, c, 16);
        break;
      case BlipShape::Dot:
        disc(p, b * 0.6f, dark, 12);
        disc(p, b * 0.4f, c, 12);
        break;
    }
    if (const std::string_view letter = blipLetter(blip.kind); !letter.empty())
      drawText(letter, {p.x - b, p.y - b, b * 2.0f, b * 2.0f},
               std::max(8, static_cast<int>(std::lround(b * 1.4f))), dark, true);
    if (blip.pinned) {
      // At the rim, a chevron outside the disc points the way.
      const platform::Vec2 out = glm::normalize(platform::Vec2(blip.position.x, -blip.position.y));
      const platform::Vec2 side{-out.y, out.x};
      const platform::Vec2 tip = centre + out * (radius + b * 1.6f);
      const platform::Vec2 l = centre + out * (radius + b * 0.4f) + side * b;
      const platform::Vec2 r = centre + out * (radius + b * 0.4f) - side * b;
      triangle(tip.x, tip.y, l.x, l.y, r.x, r.y, c);
    }
  }
}

// The move stick where the thumb landed: a ring for its reach and a knob where the thumb is.
void UiRenderer::drawTouchStick(platform::Engine& engine, const CanvasMapping& mapping) {
  const auto& stick = engine.system<platform::Input>().touchStick();
  if (!stick)
    return;
  const float s = mapping.scale();
  const auto toPixels = [&](platform::Vec2 canvas) {
    const PixelRect p = mapping.toPixels({canvas.x, canvas.y, 0.0f, 0.0f});
    return platform::Vec2{p.x, p.y};
  };
  const platform::Vec2 origin = toPixels(stick->origin);
  const platform::Vec2 at = toPixels(stick->at);
  const float reach = stick->radius * s;
  disc(origin, reach, Color{0.0f, 0.0f, 0.0f, 0.25f});
  ring(origin, reach, std::max(2.0f, 4.0f * s), Color{1.0f, 1.0f, 1.0f, 0.6f});
  // The knob stays on the ring when the thumb has gone past it.
  platform::Vec2 offset = at - origin;
  const float length = glm::length(offset);
  if (length > reach && length > 0.0f)
    offset *= reach / length;
  disc(origin + offset, reach * 0.4f, Color{1.0f, 1.0f, 1.0f, 0.55f});
}

void UiRenderer::drawDropdownList(const platform::Dropdown& dropdown, const platform::Rect& rect,
                                  float alpha, const CanvasMapping& mapping) {
  const int n = static_cast<int>(dropdown.options().size());
  for (int i = 0; i < n; ++i) {
    const PixelRect row = mapping.toPixels(dropdownRow(rect, i));
    const bool chosen = i == dropdown.value();
    fillRect(row, withAlpha(chosen ? kButton : kPanel, alpha));
    outline(row, 1.0f, withAlpha(kEdge, alpha * 0.5f));
    // The chosen row is marked by a sign as well as its colour.
    const std::string label =
        (chosen ? "> " : "   ") + dropdown.options()[static_cast<std::size_t>(i)];
    drawText(label, {row.x + row.height * 0.3f, row.y, row.width, row.height},
             static_cast<int>(std::lround(row.height * 0.45f)), withAlpha(kText, alpha), false);
  }
}

void UiRenderer::draw(platform::Engine& engine, const CanvasMapping& mapping, FrameStats& stats) {
  stats_ = &stats;
  begin(mapping.windowWidth(), mapping.windowHeight());
  std::vector<platform::UiDrawItem> open;
  for (const platform::UiDrawItem& item : engine.system<platform::UiSystem>().drawList()) {
    drawWidget(engine, item, mapping);
    auto* dropdown = dynamic_cast<platform::Dropdown*>(item.widget);
    if (dropdown && dropdown->expanded())
      open.push_back(item);
  }
  drawMinimap(engine, mapping);
  drawTouchStick(engine, mapping);
  for (const platform::UiDrawItem& item : open)
    drawDropdownList(static_cast<const platform::Dropdown&>(*item.widget), item.rect, item.alpha,
                     mapping);
  if (auto* fade = engine.findSystem<platform::SceneFade>()) {
    fillRect({0.0f, 0.0f, static_cast<float>(mapping.windowWidth()),
              static_cast<float>(mapping.windowHeight())},
             Color{0.0f, 0.0f, 0.0f, fade->opacity()});
  }
  flush(stats);
  stats_ = &scratch_;
  glDisable(GL_BLEND);
}

}  // namespace app
