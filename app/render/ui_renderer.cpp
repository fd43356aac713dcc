/*
 * Draws the user interface as a queue of coloured triangles in window pixels, sent to OpenGL in
 * batches. draw prepares the frame with begin, sends the draw list through drawWidget, then lays
 * the touch stick, open dropdown lists and scene fade on top and flushes. Shape helpers and
 * setText append to vertices_ through emit, which applies motion_, the transform of the current
 * widget. The queue is tied to the texture in bound_, so changing the texture or refreshing a
 * glyph page flushes first. Depth testing is off, so the order of queuing is the order of
 * painting.
 */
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
#include "platform/ui/minimap_display.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {

using platform::Color;
using platform::Vec2;

namespace {

// Positions arrive in window pixels with y running down, and are turned into clip space with y
// running up. In an 800 by 600 window (0, 0) becomes (-1, 1), (400, 300) becomes (0, 0) and (800,
// 600) becomes (1, -1).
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

// Pages are uploaded as GL_R8, so a glyph's coverage is read from red. It scales alpha alone and
// leaves the colour whole, which is what the blend set in begin expects.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
// Solid shapes carry a u below zero and ignore the texture, so they need not switch away from
// the glyph page: one draw for a whole screen of widgets and their texts.
void main() {
  float cover = 1.0;
  if (vUv.x >= 0.0)
    cover = texture(uTexture, vUv).r;
  fragColor = vec4(vColor.rgb, vColor.a * cover);
}
)";

// The same without the texture, for an opaque run of solid shapes: a software rasteriser looks up
// the texture for every pixel whichever way the branch above goes.
constexpr const char* kSolidFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// Corners are drawn with this many segments each.
constexpr int kCornerSegments = 6;

Color withAlpha(Color c, float alpha) {
  return {c.r, c.g, c.b, c.a * alpha};
}
// Keeps red, green and blue, so an edge that fades to this colour loses only opacity and doesn't
// darken on its way out.
Color clear(Color c) {
  return {c.r, c.g, c.b, 0.0f};
}

// Words of `text` broken into lines no wider than `width`; newlines always break.
std::vector<std::string> wrapLines(const GlyphAtlas& atlas, std::string_view text, float width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The test is <= so that text ending in a newline still yields its last, empty line: for "a\n"
  // the second pass starts at 2, equal to the size, and pushes "". Empty text gives one empty
  // line, so the result always has at least one entry, which setText relies on for lines.size() -
  // 1.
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
      // The width is tested only once the line holds something, so a single word wider than the
      // limit gets a line of its own and sticks out instead of being split. Without the empty
      // check a blank line would be pushed before such a word.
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
    // The words gathered since the last break are still in line and have to be pushed here, before
    // the next paragraph begins.
    lines.push_back(line);
    if (nl == std::string_view::npos)
      break;
    start = nl + 1;
  }
  return lines;
}

// Width and height stop at zero, so an inset of more than half a side gives an empty rect and not
// a negative one.
PixelRect inset(const PixelRect& r, float d) {
  return {r.x + d, r.y + d, std::max(0.0f, r.width - 2 * d), std::max(0.0f, r.height - 2 * d)};
}

// The edge of a rounded rect, corner by corner, kCornerSegments + 1 points a corner.
std::vector<Vec2> roundedEdge(const PixelRect& r, float radius) {
  // A radius above half the shorter side would make the corner arcs cross, so it is cut there: a
  // 100 by 20 rect asked for 30 gets 10 and becomes a pill.
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2.0f);
  const Vec2 centres[4] = {{r.x + r.width - radius, r.y + radius},
                           {r.x + r.width - radius, r.y + r.height - radius},
                           {r.x + radius, r.y + r.height - radius},
                           {r.x + radius, r.y + radius}};
  std::vector<Vec2> points;
  // The count is 4 * 7 = 28 points whatever the size or radius, even when a radius of zero makes a
  // corner's points coincide. strip pairs two edges by index and depends on this.
  points.reserve(4 * (kCornerSegments + 1));
  for (int corner = 0; corner < 4; ++corner) {
    // Corners turn a quarter each, clockwise on the screen from the top right.
    const float start = -1.5707963f + 1.5707963f * static_cast<float>(corner);
    for (int i = 0; i <= kCornerSegments; ++i) {
      // Both ends of the quarter turn are included. Corner 0 runs from -90 degrees, straight up on
      // the screen, to 0, straight right; the next corner starts at that same angle about its own
      // centre, and the gap between the two is the rect's straight side.
      const float a = start + 1.5707963f * static_cast<float>(i) / kCornerSegments;
      points.push_back(centres[corner] + Vec2(std::cos(a), std::sin(a)) * radius);
    }
  }
  return points;
}

PixelRect grow(const PixelRect& r, float d) {
  return {r.x - d, r.y - d, r.width + 2 * d, r.height + 2 * d};
}

// Blends all four channels, alpha included; t of 0 gives a and 1 gives b. t isn't clamped, so
// callers keep it between the two.
Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

UiRenderer::UiRenderer(std::unique_ptr<Font> font) : UiRenderer(UiFonts::single(std::move(font))) {}

// Needs a current OpenGL context, since it builds the programs, the vertex layout and the white
// texture at once. The layout is recorded in vao_, so flush only has to bind that and refill vbo_.
UiRenderer::UiRenderer(UiFonts fonts)
    : program_(kVertex, kFragment),
      solidProgram_(kVertex, kSolidFragment),
      fonts_(std::move(fonts)) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  // The three offsets must match the field order of Vertex as emit fills it: x, y at float 0, then
  // u, v at float 2, then the colour at float 4. A change to one needs the same change in the
  // other and in the shader's locations.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  // A single full texel gives begin a valid texture to bind before any text is drawn. Sampling it
  // yields a coverage of 1.
  const unsigned char one = 255;
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &one);
  // The default minifying filter expects mipmaps, and a texture with only level 0 would count as
  // incomplete, so the filter has to be set.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// The context that created these objects must still be current here, as the deletes are plain GL
// calls.
UiRenderer::~UiRenderer() {
  for (auto& [key, page] : pageTextures_)
    glDeleteTextures(1, &page.texture);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

// Gives the texture for one page, uploading it when it is new or when the page's version has moved
// on. It doesn't leave the page bound, so the caller hands the result to useTexture. The key holds
// the address of the page set, so that set must stay where it is for as long as the entry is used.
GLuint UiRenderer::pageTexture(const GlyphPages& pages, int page) {
  // Indexing creates the entry on first use, with texture 0 standing for "not created yet".
  PageTexture& t = pageTextures_[{&pages, page}];
  const std::uint64_t version = pages.version(page);
  if (t.texture != 0 && t.version == version)
    return t.texture;
  // Glyphs were baked into the page since it was last sent: what is queued was laid out against
  // the old page, so it goes first.
  flush(*stats_);
  if (t.texture == 0) {
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    // Glyphs are baked at the size they are drawn and placed on whole pixels, so the nearest
    // texel is the exact one; only a widget in motion (a pop-in, a press) samples between
    // texels, for a fraction of a second. A software rasteriser samples the nearest at a fraction
    // of the cost of blending four.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    glBindTexture(GL_TEXTURE_2D, t.texture);
  }
  // Rows of one-byte texels are packed without padding, while GL assumes rows aligned to four
  // bytes unless told otherwise.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphPages::kSide, GlyphPages::kSide, 0, GL_RED,
               GL_UNSIGNED_BYTE, pages.pixels(page).data());
  // The upload took over the texture binding. Putting bound_ back keeps the early return in
  // useTexture truthful; otherwise later vertices could be drawn with the wrong page.
  glBindTexture(GL_TEXTURE_2D, bound_);
  t.version = version;
  return t.texture;
}

// Resets GL state and the queue for a frame. The window size must be that of the mapping which
// produced the pixel rects, or shapes land in the wrong place.
void UiRenderer::begin(int width, int height) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up in the target. Drawing alpha 0.5 over an
  // opaque pixel gives 0.5 + 1 * 0.5 = 1; with GL_SRC_ALPHA for alpha too it would be 0.25 + 0.5 =
  // 0.75 and leave the pixel partly transparent.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  solidProgram_.use();
  glUniform2f(solidProgram_.uniform("uScreen"), static_cast<float>(width),
              static_cast<float>(height));
  // program_ comes second because it has to stay in use: flush draws the blended part without
  // selecting a program first.
  program_.use();
  glUniform2f(program_.uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(program_.uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  bound_ = white_;
  glBindTexture(GL_TEXTURE_2D, white_);
  vertices_.clear();
  opaqueLead_ = 0;
  motion_ = {};
}

// Sends the queue in one or two draws and empties it; an empty queue costs no draw call. The first
// opaqueLead_ vertices go through the solid program with blending off, the rest through program_,
// and as the lead is drawn first the painting order holds. With 600 vertices and a lead of 150,
// the draws cover 0 to 149 and 150 to 599.
void UiRenderer::flush(FrameStats& stats) {
  if (vertices_.empty())
    return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  const auto lead = static_cast<GLsizei>(std::min(opaqueLead_, vertices_.size()));
  if (lead > 0) {
    glDisable(GL_BLEND);
    solidProgram_.use();
    glDrawArrays(GL_TRIANGLES, 0, lead);
    // The textured program and blending are restored even when nothing follows in this batch,
    // because the next flush counts on both.
    program_.use();
    glEnable(GL_BLEND);
    ++stats.drawCalls;
  }
  const auto rest = static_cast<GLsizei>(vertices_.size()) - lead;
  if (rest > 0) {
    glDrawArrays(GL_TRIANGLES, lead, rest);
    ++stats.drawCalls;
  }
  vertices_.clear();
  opaqueLead_ = 0;
}

// Queued vertices hold coordinates into the texture bound now, so they are drawn before the
// switch. Asking for the bound texture again does nothing, which is how runs of text on one page
// stay in one batch.
void UiRenderer::useTexture(GLuint texture) {
  if (texture == bound_)
    return;
  flush(*stats_);
  bound_ = texture;
  glBindTexture(GL_TEXTURE_2D, texture);
}

// Scales and then shifts each point by motion_, so callers can work in the widget's resting
// pixels. Texture coordinates pass through unchanged.
void UiRenderer::emit(float x, float y, float u, float v, Color c) {
  vertices_.push_back({motion_.offset.x + x * motion_.scale.x,
                       motion_.offset.y + y * motion_.scale.y, u, v, c.r, c.g, c.b, c.a});
}

// A u of -1 marks the vertices as solid for the fragment shader, so the shape can be queued
// whichever page is bound.
void UiRenderer::triangle(float x0, float y0, float x1, float y1, float x2, float y2, Color c) {
  emit(x0, y0, -1.0f, -1.0f, c);
  emit(x1, y1, -1.0f, -1.0f, c);
  emit(x2, y2, -1.0f, -1.0f, c);
}

// Empty or negative sizes and clear colours queue nothing. outline and the fade in draw count on
// that instead of testing for themselves.
void UiRenderer::fillRect(const PixelRect& r, Color c) {
  if (r.width <= 0.0f || r.height <= 0.0f || c.a <= 0.0f)
    return;
  const float x1 = r.x + r.width;
  const float y1 = r.y + r.height;
  triangle(r.x, r.y, x1, r.y, x1, y1, c);
  triangle(r.x, r.y, x1, y1, r.x, y1, c);
}

// The side bars start t below the top and end t above the bottom, so no corner is painted twice,
// which would show as a darker square with a translucent colour. If t is more than half the
// height, the side bars get a negative height and fillRect drops them.
void UiRenderer::outline(const PixelRect& r, float t, Color c) {
  fillRect({r.x, r.y, r.width, t}, c);
  fillRect({r.x, r.y + r.height - t, r.width, t}, c);
  fillRect({r.x, r.y + t, t, r.height - 2 * t}, c);
  fillRect({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, c);
}

// A fan of triangles from the centre, one for each segment; segments must be above zero, as it
// divides the full turn. The edge is hard, unlike that of roundedRect.
void UiRenderer::disc(Vec2 c, float radius, Color color, int segments) {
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

void UiRenderer::ring(Vec2 c, float radius, float thickness, Color color, int segments) {
  if (radius <= 0.0f || color.a <= 0.0f)
    return;
  // thickness is measured inwards from radius. A thickness greater than the radius puts the inner
  // edge at the centre, and the ring becomes a full disc.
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

// Joins two closed outlines with two triangles per step, blending from ci on the inner to co on
// the outer. Both lists need the same number of points in the same angular order, since outer is
// read with inner's indexes; roundedEdge provides that. The modulo closes the loop from the last
// point to the first.
void UiRenderer::strip(const std::vector<Vec2>& inner, const std::vector<Vec2>& outer, Color ci,
                       Color co) {
  const std::size_t n = inner.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    emit(inner[i].x, inner[i].y, -1.0f, -1.0f, ci);
    emit(outer[i].x, outer[i].y, -1.0f, -1.0f, co);
    emit(outer[j].x, outer[j].y, -1.0f, -1.0f, co);
    emit(inner[i].x, inner[i].y, -1.0f, -1.0f, ci);
    emit(outer[j].x, outer[j].y, -1.0f, -1.0f, co);
    emit(inner[j].x, inner[j].y, -1.0f, -1.0f, ci);
  }
}

void UiRenderer::roundedRect(const PixelRect& r, float radius, Color c) {
  if (r.width <= 0.0f || r.height <= 0.0f || c.a <= 0.0f)
    return;
  // Half a pixel in and out of the edge fades to clear: smooth corners at any sampling.
  const PixelRect core = inset(r, 0.5f);
  const std::vector<Vec2> edge = roundedEdge(core, std::max(0.0f, radius - 0.5f));
  // The shape is convex, so a fan from its middle fills it without overlaps, and a translucent
  // colour stays even.
  const Vec2 centre{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
  for (std::size_t i = 0; i < edge.size(); ++i) {
    const Vec2& a = edge[i];
    const Vec2& b = edge[(i + 1) % edge.size()];
    triangle(centre.x, centre.y, a.x, a.y, b.x, b.y, c);
  }
  // core grown by 1 is r grown by half a pixel, and the radii differ by the same 1, so the fading
  // band keeps its width round the corners. For a left edge at x = 10 the colour is full at 10.5
  // and gone at 9.5.
  strip(edge, roundedEdge(grow(core, 1.0f), radius + 0.5f), c, clear(c));
}

void UiRenderer::roundedRing(const PixelRect& r, float radius, float thickness, Color c) {
  if (r.width <= 0.0f || r.height <= 0.0f || c.a <= 0.0f || thickness <= 0.0f)
    return;
  const std::vector<Vec2> outer = roundedEdge(r, radius);
  // The inner radius shrinks by the thickness so both arcs share a centre and the band is equally
  // wide in the corners. Once the thickness reaches the radius, the inner corners are square.
  const std::vector<Vec2> inner =
      roundedEdge(inset(r, thickness), std::max(0.0f, radius - thickness));
  strip(inner, outer, c, c);
}

// Fades from full colour a little inside r to clear at size pixels outside it. With hollow set the
// middle is left out, which saves painting pixels that the caller is about to cover with something
// opaque; with a translucent cover the hole would show.
void UiRenderer::softShadow(const PixelRect& r, float radius, float size, Color c, bool hollow) {
  if (c.a <= 0.0f || size <= 0.0f)
    return;
  // The inset is half of size, limited by a quarter of the shorter side so the core can't vanish.
  // With size 8 on a 200 by 60 rect it is 4, so the fade runs from 4 pixels inside to 8 outside.
  const PixelRect core = inset(r, std::min(size, std::min(r.width, r.height) / 2.0f) * 0.5f);
  const std::vector<Vec2> inner = roundedEdge(core, radius);
  const Vec2 centre{r.x + r.width / 2.0f, r.y + r.height / 2.0f};
  for (std::size_t i = 0; !hollow && i < inner.size(); ++i) {
    const Vec2& a = inner[i];
    const Vec2& b = inner[(i + 1) % inner.size()];
    triangle(centre.x, centre.y, a.x, a.y, b.x, b.y, c);
  }
  strip(inner, roundedEdge(grow(r, size), radius + size), c, clear(c));
}

// Lays out an optional icon and wrapped text inside box and queues their quads. Nothing is drawn
// without a font for the face, with a clear colour, or with neither text nor a known icon. An
// unknown icon name leaves the text as if no icon had been asked for. The box guides wrapping and
// alignment but doesn't clip, so too many lines run past it above and below.
void UiRenderer::setText(std::string_view text, const PixelRect& box, const TextSetting& setting,
                         Color color) {
  Font* font = fonts_.face(setting.face);
  if (font == nullptr || color.a <= 0.0f)
    return;
  const std::optional<std::uint32_t> found =
      setting.icon.empty() || !fonts_.icons ? std::nullopt : iconCodepoint(setting.icon);
  const std::uint32_t icon = found.value_or(0);
  if (text.empty() && !found)
    return;
  const GlyphAtlas& atlas = font->atlas(setting.pixels);
  const GlyphAtlas* iconAtlas =
      found ? &fonts_.icons->atlas(static_cast<int>(std::lround(setting.pixels * 1.05f))) : nullptr;
  // Every atlas of the set shares one page as long as it has room.
  useTexture(pageTexture(*font->pages(), atlas.page()));
  const float iconWidth = iconAtlas ? iconAtlas->advance(icon) : 0.0f;
  // The gap exists only between an icon and words, so an icon alone is centred on its own width.
  // At 40 pixels the gap is 12.
  const float gap = iconAtlas && !text.empty() ? setting.pixels * 0.3f : 0.0f;
  const std::vector<std::string> lines =
      text.empty() ? std::vector<std::string>{std::string()}
                   : wrapLines(atlas, text, std::max(1.0f, box.width - iconWidth - gap));
  // The lines' block is centred on its capitals' height: words in capitals sit in the middle.
  const float cap = atlas.capHeight();
  const float block = atlas.lineHeight() * static_cast<float>(lines.size() - 1) + cap;
  // Rounded because the page is sampled at the nearest texel, and a baseline between pixels would
  // drop or double rows of a glyph.
  float baseline = std::round(box.y + (box.height - block) / 2.0f + cap);
  // A halo is the glyph drawn dark a little off in four directions, under the glyph itself.
  const float halo = setting.shadow ? std::max(1.0f, std::round(setting.pixels * 0.06f)) : 0.0f;
  const Color dark{0.0f, 0.0f, 0.0f, 0.55f * color.a};
  // Queues one glyph, with its halo quads first so that the glyph covers them. dy moves the whole
  // quad down and is used for the icon. With a halo each glyph costs five quads, or 30 vertices,
  // instead of 6. At 40 pixels the halo is 2, and 3 downwards.
  auto glyph = [this, &color, halo, dark](const GlyphQuad& q, float dy) {
    auto quad = [this, &q, dy](float ox, float oy, Color c) {
      const Vertex v[4] = {{q.x0 + ox, q.y0 + dy + oy, q.s0, q.t0, 0, 0, 0, 0},
                           {q.x1 + ox, q.y0 + dy + oy, q.s1, q.t0, 0, 0, 0, 0},
                           {q.x1 + ox, q.y1 + dy + oy, q.s1, q.t1, 0, 0, 0, 0},
                           {q.x0 + ox, q.y1 + dy + oy, q.s0, q.t1, 0, 0, 0, 0}};
      for (int i : {0, 1, 2, 0, 2, 3})
        emit(v[i].x, v[i].y, v[i].u, v[i].v, c);
    };
    if (halo > 0.0f) {
      for (const auto& [ox, oy] :
           {std::pair{-halo, 0.0f}, {halo, 0.0f}, {0.0f, -halo}, {0.0f, halo * 1.5f}})
        quad(ox, oy, dark);
    }
    quad(0.0f, 0.0f, color);
  };
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    const float lead = n == 0 ? iconWidth + gap : 0.0f;
    const float w = atlas.measure(line) + lead;
    float pen = box.x;
    if (setting.align == platform::TextAlign::Centre)
      pen = box.x + (box.width - w) / 2.0f;
    else if (setting.align == platform::TextAlign::Right)
      pen = box.x + box.width - w;
    // Centring often lands on half a pixel, so the pen is rounded for the same reason as the
    // baseline.
    pen = std::round(pen);
    if (n == 0 && iconAtlas) {
      // The icon stands on the first line, centred on its capitals.
      float iconPen = pen;
      const GlyphQuad q = iconAtlas->quad(icon, iconPen, baseline);
      // Moves the icon's middle to the middle of the capitals. With a baseline of 125 and capitals
      // of 20 the target is 115; a quad from 90 to 130 has its middle at 110, so it moves down by
      // 5.
      const float dy = (baseline - cap / 2.0f) - (q.y0 + q.y1) / 2.0f;
      useTexture(pageTexture(*fonts_.icons->pages(), iconAtlas->page()));
      glyph(q, std::round(dy));
      // The letters that follow need their own page again. When icon and text share a page, both
      // switches return at once and the batch isn't broken.
      useTexture(pageTexture(*font->pages(), atlas.page()));
      pen += lead;
    }
    for (std::uint32_t cp : decodeUtf8(line)) {
      const GlyphQuad q = atlas.quad(cp, pen, baseline);
      // A glyph without ink, such as a space, has a quad of no width and needs no vertices.
      if (q.x1 > q.x0)
        glyph(q, 0.0f);
    }
    baseline += atlas.lineHeight();
  }
}

void UiRenderer::drawText(std::string_view text, const PixelRect& box, int pixelSize, Color color,
                          bool centred) {
  setText(text, box,
          {platform::TextFace::Body,
           pixelSize,
           centred ? platform::TextAlign::Centre : platform::TextAlign::Left,
           {}},
          color);
}

// With empty text, setText draws the icon alone, centred, and draws nothing for a name it doesn't
// know. The size is 0.8 of the shorter side, before setText enlarges icons by 1.05: a 50 pixel box
// asks for 40 and gets an icon of 42.
void UiRenderer::drawIcon(std::string_view name, const PixelRect& px, Color color) {
  setText({}, px,
          {platform::TextFace::Body,
           static_cast<int>(std::lround(std::min(px.width, px.height) * 0.8f)),
           platform::TextAlign::Centre, name},
          color);
}

// Paints from the back to the front: shadow, face, edge, selection marks, then the hatching of a
// disabled button. The face colour is the first that applies of disabled, pressed, selected, hover
// and normal, so a disabled button looks disabled even when it is also selected.
void UiRenderer::drawButton(const platform::Button& button, const PixelRect& px, float a, float s,
                            const platform::UiTheme& theme, bool live, bool held, bool hovered) {
  const platform::ButtonLook& look = theme.button(button.style());
  const float radius = theme.cornerRadius * s;
  const bool selected = button.selected();
  Color face = look.face.normal;
  if (!live)
    face = look.face.disabled;
  else if (held)
    face = look.face.pressed;
  else if (selected)
    face = look.face.selected;
  else if (hovered)
    face = look.face.hover;
  // A held button sinks a little as well as shrinking.
  const PixelRect r = held ? PixelRect{px.x, px.y + 2.0f * s, px.width, px.height} : px;
  // An Image on the same object supplies the face itself. The button then adds no shadow or fill
  // of its own, and only lays a dark veil over the image when held or disabled.
  const bool ownLook = button.object().getComponent<platform::Image>() == nullptr;
  if (ownLook) {
    // The shadow's middle is left out only under a fully opaque face. Unless the button is too
    // small for the full inset, the numbers keep the hole hidden: the shadow is moved down by 4s
    // and its core inset by 4s, so the core's lower edge meets the button's lower edge exactly.
    if (button.style() != platform::ButtonStyle::Hud && live && !held)
      softShadow({r.x, r.y + 4.0f * s, r.width, r.height}, radius, 8.0f * s,
                 withAlpha(theme.shadow, a * 0.6f), a >= 1.0f && face.a >= 1.0f);
    roundedRect(r, radius, withAlpha(face, a));
  } else if (held || !live) {
    roundedRect(r, radius, withAlpha(Color{0.0f, 0.0f, 0.0f, held ? 0.3f : 0.45f}, a));
  }
  // At least one whole pixel, so the edge survives small scales: s of 0.4 gives round(0.8) = 1,
  // and s of 1 gives 2, or 3 while hovered.
  const float edge = std::max(1.0f, std::round(2.0f * s));
  roundedRing(r, radius, hovered && live ? edge * 1.5f : edge,
              withAlpha(hovered && live ? look.face.hover : look.edge, a));
  // The selected state is shown by shape as well as colour. The ring is twice the edge and so
  // covers even the thicker hover ring, and a bar sits near the foot: at s = 1 on a button 80 high
  // it spans 68 to 74 below the top.
  if (selected) {
    roundedRing(r, radius, edge * 2.0f, withAlpha(theme.selectedMarker, a));
    const float foot = std::max(3.0f, 6.0f * s);
    roundedRect({r.x + r.width * 0.2f, r.y + r.height - foot - 6.0f * s, r.width * 0.6f, foot},
                foot / 2.0f, withAlpha(theme.selectedMarker, a));
  }
  if (!live) {
    // Hatching says "not now" without relying on the grey.
    const float step = 14.0f * std::max(s, 0.5f);
    const Color hatch = withAlpha(look.edge, a * 0.35f);
    // The dashes run along the top and bottom edges, between the rounded corners; a button too
    // narrow for one dash gets none.
    for (float x = r.x + radius; x + edge * 4.0f < r.x + r.width - radius; x += step) {
      fillRect({x, r.y + edge * 2.0f, edge * 2.0f, edge}, hatch);
      fillRect({x, r.y + r.height - edge * 3.0f, edge * 2.0f, edge}, hatch);
    }
  }
}

void UiRenderer::drawToggle(const platform::Toggle& toggle, const PixelRect& px, float a, float s,
                            const platform::UiTheme& theme, bool live) {
  // A switch: a rounded track, the knob at the end of its state, and the state in words.
  const float h = std::min(px.height, px.width / 1.8f);
  const PixelRect track{px.x, px.y + (px.height - h) / 2.0f, std::min(px.width, h * 2.1f), h};
  const bool on = toggle.isOn();
  const Color trackColor = on ? theme.fill : theme.field;
  roundedRect(track, h / 2.0f,
              withAlpha(live ? trackColor : mix(trackColor, theme.field, 0.6f), a));
  roundedRing(track, h / 2.0f, std::max(1.0f, 2.0f * s), withAlpha(theme.fieldEdge, a * 0.7f));
  const float knob = h * 0.38f;
  const Vec2 centre{on ? track.x + track.width - h / 2.0f : track.x + h / 2.0f, track.y + h / 2.0f};
  disc(centre, knob, withAlpha(theme.handle, a), 24);
  // The word takes the end that the knob leaves free. On a track of 126 by 60 the knob has a
  // radius of 22.8: when on, the word spans 12 to 72 and the knob starts at 73.2; when off, the
  // knob ends at 52.8 and the word starts at 54.
  const PixelRect words = on ? PixelRect{track.x + h * 0.2f, track.y, track.width - h * 1.1f, h}
                             : PixelRect{track.x + h * 0.9f, track.y, track.width - h * 1.1f, h};
  setText(on ? "ON" : "OFF", words,
          {platform::TextFace::Display,
           static_cast<int>(std::lround(h * 0.5f)),
           platform::TextAlign::Centre,
           {}},
          withAlpha(on ? theme.primary.ink : theme.ink, a * (live ? 1.0f : 0.5f)));
}

void UiRenderer::drawSlider(const platform::Slider& slider, const PixelRect& px, float a, float s,
                            const platform::UiTheme& theme, bool live) {
  const float t = slider.normalizedValue();
  const float knob = std::max(px.height * 0.42f, 4.0f);
  // The track is shortened by the knob's radius at both ends, so the knob stays within px for t
  // from 0 to 1. In a 300 by 50 widget the knob is 21 and the track 258 long, which puts the knob
  // at 21 to 279.
  const PixelRect track{px.x + knob, px.y + px.height * 0.36f, px.width - 2.0f * knob,
                        px.height * 0.28f};
  roundedRect(track, track.height / 2.0f, withAlpha(theme.field, a));
  // At t = 0 the width is zero and roundedRect draws nothing; the short rounded start of a small
  // fill lies under the knob.
  roundedRect({track.x, track.y, track.width * t, track.height}, track.height / 2.0f,
              withAlpha(live ? theme.fill : mix(theme.fill, theme.field, 0.6f), a));
  const Vec2 centre{track.x + track.width * t, px.y + px.height / 2.0f};
  // The darker disc is larger than the handle on top of it, and what shows round the handle reads
  // as its rim.
  disc(centre, knob, withAlpha(theme.shadow, a * 0.5f), 24);
  disc(centre, knob * 0.86f, withAlpha(live ? theme.handle : theme.fieldEdge, a), 24);
  ring(centre, knob * 0.86f, std::max(1.0f, 2.0f * s), withAlpha(theme.fill, a), 24);
}

void UiRenderer::drawDropdown(const platform::Dropdown& dropdown, const PixelRect& px, float a,
                              float s, const platform::UiTheme& theme, bool live, bool held,
                              bool hovered) {
  const float radius = theme.cornerRadius * s * 0.7f;
  roundedRect(px, radius, withAlpha(held ? theme.listRow : theme.field, a));
  roundedRing(px, radius, std::max(1.0f, (hovered && live ? 3.0f : 2.0f) * s),
              withAlpha(live ? theme.fieldEdge : mix(theme.fieldEdge, theme.field, 0.5f), a));
  // A chevron, pointing the way the list opens when shut, and back when open.
  const float arrow = px.height * 0.16f;
  const float cx = px.x + px.width - px.height * 0.5f;
  const float cy = px.y + px.height * 0.5f;
  // The inequality covers four cases: shut with the list below points down, open below points up,
  // shut with the list above points up, open above points down.
  const bool pointsUp = dropdown.expanded() != dropdown.listAbove();
  const float dir = pointsUp ? -1.0f : 1.0f;
  const float w = std::max(2.0f, px.height * 0.07f);
  const Color ac = withAlpha(theme.ink, a);
  // Each arm of the chevron is a slanted band made of two triangles, and the arms meet at the tip
  // below or above cy. dir flips every vertical offset, so one set of points serves both
  // directions.
  triangle(cx - arrow * 1.6f, cy - dir * arrow / 2, cx, cy + dir * arrow, cx,
           cy + dir * arrow + dir * w * 1.4f, ac);
  triangle(cx - arrow * 1.6f, cy - dir * arrow / 2, cx, cy + dir * arrow + dir * w * 1.4f,
           cx - arrow * 1.6f, cy - dir * arrow / 2 + dir * w * 1.4f, ac);
  triangle(cx + arrow * 1.6f, cy - dir * arrow / 2, cx, cy + dir * arrow, cx,
           cy + dir * arrow + dir * w * 1.4f, ac);
  triangle(cx + arrow * 1.6f, cy - dir * arrow / 2, cx, cy + dir * arrow + dir * w * 1.4f,
           cx + arrow * 1.6f, cy - dir * arrow / 2 + dir * w * 1.4f, ac);
  // The width stops short of the chevron. In a box of 300 by 50 the label runs from 17.5 to 252.5,
  // and the chevron starts at 262.2.
  const PixelRect label{px.x + px.height * 0.35f, px.y, px.width - px.height * 1.3f, px.height};
  setText(dropdown.captionText(), label,
          {platform::TextFace::Body,
           static_cast<int>(std::lround(px.height * 0.42f)),
           platform::TextAlign::Left,
           {}},
          withAlpha(theme.ink, a * (live ? 1.0f : 0.5f)));
}

// Draws one item of the draw list by finding the widget's type with casts; the first match wins
// and the rest are not tried. A new kind of widget needs a branch here, placed before the
// Selectable test if it isn't selectable.
void UiRenderer::drawWidget(platform::Engine& engine, const platform::UiDrawItem& item,
                            const CanvasMapping& mapping, const platform::UiTheme& theme,
                            const platform::Selectable* hovered) {
  const PixelRect px = mapping.toPixels(item.rect);
  const float a = item.alpha;
  // Written as a negated comparison so that an alpha which is not a number is skipped too.
  if (!(a > 0.0f))
    return;
  const float s = mapping.scale();
  // A widget in motion (a panel's pop-in, a button's press) is laid out where it rests and drawn
  // scaled to where it is shown.
  const PixelRect shown = mapping.toPixels(item.shown);
  // motion_ outlasts the call, so the transform of the widget before must be cleared for one that
  // doesn't move.
  motion_ = {};
  // The sizes are checked because they divide. For a rest rect at x 100, 200 wide, shown at 110
  // and 180 wide, the scale is 0.9 and the offset 110 - 90 = 20, so the edges 100 and 300 are
  // drawn at 110 and 290. Text is still laid out at its resting size, so its wrapping doesn't
  // change during the motion.
  if (px.width > 0.0f && px.height > 0.0f && item.scale != 1.0f) {
    motion_.scale = {shown.width / px.width, shown.height / px.height};
    motion_.offset = {shown.x - px.x * motion_.scale.x, shown.y - px.y * motion_.scale.y};
  }
  platform::Widget* w = item.widget;
  const platform::SceneObject& object = w->object();

  if (auto* image = dynamic_cast<platform::Image*>(w)) {
    // Filled from the left, as bars of health and loading are read.
    const PixelRect filled{px.x, px.y, px.width * image->fillAmount(), px.height};
    if (image->picture() == "bar") {
      // A bar is a rounded strip, filled as far as its amount.
      if (filled.width > 0.5f)
        roundedRect(filled, std::min(px.height / 2.0f, filled.width / 2.0f),
                    withAlpha(image->color(), a));
      return;
    }
    // Pictures are drawn only when full. A partly filled image, or a picture that drawPicture
    // reports as not drawn, falls through to the plain rect below.
    if (image->fillAmount() >= 1.0f &&
        drawPicture(image->picture(), px, withAlpha(image->color(), a), s, theme))
      return;
    fillRect(filled, withAlpha(image->color(), a));
    return;
  }
  if (auto* text = dynamic_cast<platform::Text*>(w)) {
    // The words of a button that cannot be pressed now are drawn faint.
    const platform::SceneObject* parent = object.parent();
    const auto* owner = parent ? parent->getComponent<platform::Button>() : nullptr;
    const float faint = owner && !owner->isInteractable() ? 0.45f : 1.0f;
    setText(text->text(), px,
            {text->face(), static_cast<int>(std::lround(text->fontSize() * s)), text->align(),
             text->icon(), text->shadow()},
            withAlpha(text->color(), a * faint));
    return;
  }
  if (auto* display = dynamic_cast<platform::MinimapDisplay*>(w)) {
    drawMinimap(engine, *display, px, a, s);
    return;
  }
  auto* selectable = dynamic_cast<platform::Selectable*>(w);
  if (!selectable)
    return;
  const bool live = selectable->isInteractable();
  // A control button is held by a finger (or the mouse) through the input, not the widgets.
  const auto* control = dynamic_cast<platform::ControlButton*>(w);
  // Two sources tell whether the widget is held: Input for a control button, by the control it
  // stands for, and UiSystem for other selectables, by identity.
  const bool held = control ? engine.system<platform::Input>().held(control->control)
                            : engine.system<platform::UiSystem>().heldDown() == selectable;
  const bool over = hovered == selectable;
  if (auto* button = dynamic_cast<platform::Button*>(w)) {
    drawButton(*button, px, a, s, theme, live, held, over);
    return;
  }
  if (auto* toggle = dynamic_cast<platform::Toggle*>(w)) {
    drawToggle(*toggle, px, a, s, theme, live);
    return;
  }
  if (auto* slider = dynamic_cast<platform::Slider*>(w)) {
    drawSlider(*slider, px, a, s, theme, live);
    return;
  }
  if (auto* dropdown = dynamic_cast<platform::Dropdown*>(w))
    drawDropdown(*dropdown, px, a, s, theme, live, held, over);
}

// Draws the map as layered discs and rings, the player's arrow, then a mark for each blip. Without
// a player there is no centre to measure from and nothing is drawn. The circle takes the shorter
// side of px, so an oblong widget still gets a round map.
void UiRenderer::drawMinimap(platform::Engine& engine, const platform::MinimapDisplay& display,
                             const PixelRect& px, float alpha, float s) {
  platform::SceneObject* player = minimapPlayer(engine);
  if (!player)
    return;
  const platform::MinimapView view =
      platform::buildMinimapView(engine.system<platform::Minimap>(), *player, display.groundRadius);
  const Vec2 centre{px.x + px.width / 2.0f, px.y + px.height / 2.0f};
  const float radius = std::min(px.width, px.height) / 2.0f;
  auto fade = [alpha](Color c) { return withAlpha(c, alpha); };
  disc(centre, radius + 6.0f * s, fade({0.0f, 0.0f, 0.0f, 0.25f}), 48);
  disc(centre, radius, fade({0.07f, 0.09f, 0.08f, 0.72f}), 48);
  ring(centre, radius * 0.5f, std::max(1.0f, s * 2.0f), fade({1.0f, 1.0f, 1.0f, 0.18f}), 48);
  ring(centre, radius, std::max(2.0f, s * 4.0f), fade({0.92f, 0.94f, 0.96f, 0.9f}), 48);
  // North of the player's heading is up: the player is the arrow in the middle.
  const float blip = radius * (kMinimapBlipSize / kMinimapRadius);
  const float a = blip * 1.3f;
  const Color white = fade({0.95f, 0.95f, 0.95f, 1.0f});
  // Two triangles share the line from the tip to a notch in the base: the corners lie 0.8a below
  // the centre and the notch only 0.35a, which gives the arrow its tail.
  triangle(centre.x, centre.y - a, centre.x + a * 0.75f, centre.y + a * 0.8f, centre.x,
           centre.y + a * 0.35f, white);
  triangle(centre.x, centre.y - a, centre.x, centre.y + a * 0.35f, centre.x - a * 0.75f,
           centre.y + a * 0.8f, white);
  const float b = blip;
  const Color dark = fade({0.0f, 0.0f, 0.0f, 0.85f});
  for (const platform::MinimapBlip& mark : view.blips) {
    // The view's y is up; pixels run down.
    const Vec2 p = centre + Vec2(mark.position.x, -mark.position.y) * radius;
    const Color c = fade({mark.colour.r, mark.colour.g, mark.colour.b, 1.0f});
    // Each shape is queued twice, first larger and dark, then smaller in its colour, so a dark rim
    // sets it off from the ground. The order matters, as the second covers the first.
    switch (blipShape(mark.kind)) {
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
        // The dark band must show on both sides of the coloured one. For b = 10 it covers 4.5 to
        // 12 from the middle, and the colour 6 to 10.
        ring(p, b * 1.2f, b * 0.75f, dark, 16);
        ring(p, b * 1.0f, b * 0.4f, c, 16);
        break;
      case BlipShape::Dot:
        disc(p, b * 0.6f, dark, 12);
        disc(p, b * 0.4f, c, 12);
        break;
    }
    // Kinds without a letter give an empty view and are skipped. The size is kept at 8 pixels or
    // more so the letter can still be read on a small map.
    if (const std::string_view letter = blipLetter(mark.kind); !letter.empty())
      setText(letter, {p.x - b, p.y - b, b * 2.0f, b * 2.0f},
              {platform::TextFace::Body,
               std::max(8, static_cast<int>(std::lround(b * 1.4f))),
               platform::TextAlign::Centre,
               {}},
              dark);
    if (mark.pinned) {
      // At the rim, a chevron outside the disc points the way.
      const Vec2 out = glm::normalize(Vec2(mark.position.x, -mark.position.y));
      const Vec2 side{-out.y, out.x};
      // For a radius of 100 and b = 10 the base sits at 104 and the tip at 116 from the centre, so
      // the chevron reaches past the map's circle.
      const Vec2 tip = centre + out * (radius + b * 1.6f);
      const Vec2 l = centre + out * (radius + b * 0.4f) + side * b;
      const Vec2 r = centre + out * (radius + b * 0.4f) - side * b;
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
  // A point is mapped as a rect of no size, so it gets the same scaling and placing as the
  // widgets.
  const auto toPixels = [&](Vec2 canvas) {
    const PixelRect p = mapping.toPixels({canvas.x, canvas.y, 0.0f, 0.0f});
    return Vec2{p.x, p.y};
  };
  const Vec2 origin = toPixels(stick->origin);
  const Vec2 at = toPixels(stick->at);
  const float reach = stick->radius * s;
  disc(origin, reach, Color{0.0f, 0.0f, 0.0f, 0.25f});
  ring(origin, reach, std::max(2.0f, 4.0f * s), Color{1.0f, 1.0f, 1.0f, 0.6f});
  // The knob stays on the ring when the thumb has gone past it.
  Vec2 offset = at - origin;
  const float length = glm::length(offset);
  // Shortens the offset to the ring but keeps its direction: a thumb 150 away with a reach of 100
  // is scaled by 2/3. The test against zero guards the division.
  if (length > reach && length > 0.0f)
    offset *= reach / length;
  disc(origin + offset, reach * 0.4f, Color{1.0f, 1.0f, 1.0f, 0.55f});
}

void UiRenderer::drawDropdownList(const platform::Dropdown& dropdown, const platform::Rect& rect,
                                  float alpha, const CanvasMapping& mapping,
                                  const platform::UiTheme& theme) {
  // An empty dropdown has no row 0 to start the card from, so it is left before any row is asked
  // for.
  const int n = static_cast<int>(dropdown.options().size());
  if (n == 0)
    return;
  const float s = mapping.scale();
  // The list is one opaque card with a shadow, over everything.
  PixelRect all = mapping.toPixels(dropdownRow(dropdown, rect, 0));
  // Rows may be stacked downwards or upwards from the first, so both ends are widened. With row 0
  // at 100 to 140 and row 1 at 60 to 100 the card spans 60 to 140. x and width come from row 0, as
  // the rows form one column.
  for (int i = 1; i < n; ++i) {
    const PixelRect row = mapping.toPixels(dropdownRow(dropdown, rect, i));
    const float y0 = std::min(all.y, row.y);
    const float y1 = std::max(all.y + all.height, row.y + row.height);
    all = {all.x, y0, all.width, y1 - y0};
  }
  const float radius = theme.cornerRadius * s * 0.7f;
  softShadow({all.x, all.y + theme.shadowDrop * s * 0.5f, all.width, all.height}, radius,
             theme.shadowSize * s * 0.6f, withAlpha(theme.shadow, alpha));
  roundedRect(all, radius, withAlpha(theme.listRow, alpha));
  for (int i = 0; i < n; ++i) {
    const PixelRect row = mapping.toPixels(dropdownRow(dropdown, rect, i));
    const bool chosen = i == dropdown.value();
    if (chosen)
      roundedRect(inset(row, 3.0f * s), radius, withAlpha(theme.listRowChosen, alpha));
    // The chosen row is marked by a sign as well as its colour.
    if (chosen)
      drawIcon("check", {row.x + row.height * 0.15f, row.y, row.height * 0.7f, row.height},
               withAlpha(theme.primary.ink, alpha));
    // The text starts at the same place in all rows, chosen or not, so the labels line up. For a
    // row 40 high the check sign takes 6 to 34 and the text begins at 36.
    setText(dropdown.options()[static_cast<std::size_t>(i)],
            {row.x + row.height * 0.9f, row.y, row.width - row.height, row.height},
            {platform::TextFace::Body,
             static_cast<int>(std::lround(row.height * 0.42f)),
             platform::TextAlign::Left,
             {}},
            withAlpha(chosen ? theme.primary.ink : theme.ink, alpha));
  }
}

// Draws a whole frame, in the order the layers must cover each other.
void UiRenderer::draw(platform::Engine& engine, const CanvasMapping& mapping, FrameStats& stats) {
  // A flush can happen deep inside setText, so the caller's counters are reached through this
  // pointer and not passed down.
  stats_ = &stats;
  begin(mapping.windowWidth(), mapping.windowHeight());
  const auto& ui = engine.system<platform::UiSystem>();
  const platform::UiTheme& theme = ui.theme();
  // Found once for the frame and compared by address in drawWidget; with no pointer position it
  // stays null and no widget counts as hovered.
  const platform::Selectable* hovered = hover_ ? ui.hitTest(*hover_).selectable : nullptr;
  std::vector<platform::UiDrawItem> open;
  for (const platform::UiDrawItem& item : ui.drawList()) {
    drawWidget(engine, item, mapping, theme, hovered);
    auto* dropdown = dynamic_cast<platform::Dropdown*>(item.widget);
    // Open lists are put off until the other widgets are drawn, or widgets later in the draw list
    // would paint over them. Only dropdowns enter this vector, which is what allows the
    // static_cast below.
    if (dropdown && dropdown->expanded())
      open.push_back(item);
  }
  // What follows is placed directly in window pixels, so the last widget's transform must not
  // carry over.
  motion_ = {};
  drawTouchStick(engine, mapping);
  for (const platform::UiDrawItem& item : open)
    drawDropdownList(static_cast<const platform::Dropdown&>(*item.widget), item.rect, item.alpha,
                     mapping, theme);
  // The fade is queued last so that it darkens lists and stick as well. At an opacity of zero
  // fillRect drops it.
  if (auto* fade = engine.findSystem<platform::SceneFade>()) {
    fillRect({0.0f, 0.0f, static_cast<float>(mapping.windowWidth()),
              static_cast<float>(mapping.windowHeight())},
             Color{0.0f, 0.0f, 0.0f, fade->opacity()});
  }
  flush(stats);
  // stats belongs to the caller and may not outlive this call, so the pointer goes back to the
  // renderer's own counters.
  stats_ = &scratch_;
  // Blending ends with the interface, but the depth test and face culling stay off as begin left
  // them, so drawing that needs them has to enable them itself.
  glDisable(GL_BLEND);
}

}  // namespace app
