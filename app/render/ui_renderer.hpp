#pragma once
// Draws the widgets of every canvas over the 3D picture, in the widget system's order (bottom
// first), then the lists of open dropdowns, then the scene fade's cover. Every look carries
// its meaning in shape as well as colour: a pressed button is darker and sunk, a disabled one
// greyed and hatched, a toggle that is on shows a filled box, a slider a handle, and the mini-map's
// markers differ in shape by kind.

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "app/render/canvas_mapping.hpp"
#include "app/render/frame_stats.hpp"
#include "app/render/gl_program.hpp"
#include "app/render/glyph_atlas.hpp"
#include "platform/engine/color.hpp"
#include "platform/engine/math.hpp"
#include "platform/ui/fwd.hpp"

namespace platform {
class Engine;
}

namespace app {

class UiRenderer {
 public:
  // `font` may be null (no font file): widgets are drawn without their texts.
  explicit UiRenderer(std::unique_ptr<Font> font);  // needs a current GL context
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void draw(platform::Engine& engine, const CanvasMapping& mapping, FrameStats& stats);

  // Lower level, in window pixels (y down), for overlays of the front end itself.
  void fillRect(const PixelRect& r, platform::Color color);
  void drawText(std::string_view text, const PixelRect& box, int pixelSize, platform::Color color,
                bool centred);
  // Starts drawing over a window of that size; the lower-level calls need it first.
  void begin(int width, int height);
  void flush(FrameStats& stats);

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  void useTexture(GLuint texture);
  void triangle(float x0, float y0, float x1, float y1, float x2, float y2, platform::Color color);
  void outline(const PixelRect& r, float thickness, platform::Color color);
  // A disc, or a ring `thickness` wide inside its edge, of `segments` sides.
  void disc(platform::Vec2 centre, float radius, platform::Color color, int segments = 32);
  void ring(platform::Vec2 centre, float radius, float thickness, platform::Color color,
            int segments = 32);
  GLuint atlasTexture(const GlyphAtlas& atlas);

  void drawWidget(platform::Engine& engine, const platform::UiDrawItem& item,
                  const CanvasMapping& mapping);
  // The named picture drawn into `px`; false for a name with no drawing (ui_pictures.cpp).
  bool drawPicture(std::string_view name, const PixelRect& px, platform::Color tint);
  void drawMinimap(platform::Engine& engine, const CanvasMapping& mapping);
  void drawTouchStick(platform::Engine& engine, const CanvasMapping& mapping);
  void drawDropdownList(const platform::Dropdown& dropdown, const platform::Rect& rect, float alpha,
                        const CanvasMapping& mapping);

  GlProgram program_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint white_ = 0;
  GLuint bound_ = 0;
  std::vector<Vertex> vertices_;
  std::unique_ptr<Font> font_;
  std::map<int, GLuint> atlasTextures_;
  FrameStats scratch_;
  FrameStats* stats_ = &scratch_;
};

}  // namespace app
