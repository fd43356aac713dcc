#pragma once
// Draws the widgets of every canvas over the 3D picture, in the widget system's order (bottom
// first), by the widget system's theme, then the lists of open dropdowns, then the scene fade's
// cover. Every look carries its meaning in shape as well as colour: a pressed button shrinks and
// sinks, a disabled one is hatched, a selected one carries a marker along its foot, a toggle's
// knob sits at the end of its state and says ON or OFF, a slider has a handle, and the mini-map's
// markers differ in shape by kind.

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/render/canvas_mapping.hpp"
#include "app/render/frame_stats.hpp"
#include "app/render/gl_program.hpp"
#include "app/render/glyph_atlas.hpp"
#include "app/render/ui_fonts.hpp"
#include "platform/engine/color.hpp"
#include "platform/engine/math.hpp"
#include "platform/ui/fwd.hpp"
#include "platform/ui/theme.hpp"

namespace platform {
class Engine;
}

namespace app {

// How a text is set: its face, its size in pixels, where its lines sit and the icon before it.
struct TextSetting {
  platform::TextFace face = platform::TextFace::Body;
  int pixels = 14;
  platform::TextAlign align = platform::TextAlign::Centre;
  std::string_view icon;
  bool shadow = false;
};

class UiRenderer {
 public:
  // A font set whose faces may be missing: texts without a font are not drawn.
  explicit UiRenderer(UiFonts fonts);  // needs a current GL context
  // One font for every face, and no icons.
  explicit UiRenderer(std::unique_ptr<Font> font);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void draw(platform::Engine& engine, const CanvasMapping& mapping, FrameStats& stats);
  // Where a pointer hovers, in canvas units, for the hover look of what is under it; none on a
  // touch screen.
  void setHover(std::optional<platform::Vec2> canvas) { hover_ = canvas; }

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
  // While a widget is drawn: its layout's pixels are drawn at offset + p * scale (its pop-in or
  // press), so every shape and glyph follows its motion.
  struct Motion {
    platform::Vec2 scale{1.0f, 1.0f};
    platform::Vec2 offset{0.0f, 0.0f};
  };
  void emit(float x, float y, float u, float v, platform::Color c);
  void useTexture(GLuint texture);
  void triangle(float x0, float y0, float x1, float y1, float x2, float y2, platform::Color color);
  void outline(const PixelRect& r, float thickness, platform::Color color);
  // A disc, or a ring `thickness` wide inside its edge, of `segments` sides.
  void disc(platform::Vec2 centre, float radius, platform::Color color, int segments = 32);
  void ring(platform::Vec2 centre, float radius, float thickness, platform::Color color,
            int segments = 32);
  // A rectangle with rounded corners, its edge feathered over a pixel so it reads smooth without
  // multisampling; the ring variant is an edge `thickness` wide inside it.
  void roundedRect(const PixelRect& r, float radius, platform::Color color);
  void roundedRing(const PixelRect& r, float radius, float thickness, platform::Color color);
  // The soft shadow under a rounded rect: dark under it, fading out over `size` pixels. Under an
  // opaque caster (`hollow`) only its band is drawn: the middle would be covered at once, and
  // under a software rasteriser every covered pixel still costs.
  void softShadow(const PixelRect& r, float radius, float size, platform::Color color,
                  bool hollow = false);
  void strip(const std::vector<platform::Vec2>& inner, const std::vector<platform::Vec2>& outer,
             platform::Color innerColor, platform::Color outerColor);
  GLuint pageTexture(const GlyphPages& pages, int page);

  void setText(std::string_view text, const PixelRect& box, const TextSetting& setting,
               platform::Color color);
  void drawWidget(platform::Engine& engine, const platform::UiDrawItem& item,
                  const CanvasMapping& mapping, const platform::UiTheme& theme,
                  const platform::Selectable* hovered);
  void drawButton(const platform::Button& button, const PixelRect& px, float alpha, float s,
                  const platform::UiTheme& theme, bool live, bool held, bool hovered);
  void drawToggle(const platform::Toggle& toggle, const PixelRect& px, float alpha, float s,
                  const platform::UiTheme& theme, bool live);
  void drawSlider(const platform::Slider& slider, const PixelRect& px, float alpha, float s,
                  const platform::UiTheme& theme, bool live);
  void drawDropdown(const platform::Dropdown& dropdown, const PixelRect& px, float alpha, float s,
                    const platform::UiTheme& theme, bool live, bool held, bool hovered);
  // The named picture drawn into `px`; false for a name with no drawing (ui_pictures.cpp).
  bool drawPicture(std::string_view name, const PixelRect& px, platform::Color tint, float scale,
                   const platform::UiTheme& theme);
  void drawIcon(std::string_view name, const PixelRect& px, platform::Color color);
  void drawBackdrop(const PixelRect& px, platform::Color tint);
  void drawParachutist(const PixelRect& px, platform::Color tint);
  void drawMinimap(platform::Engine& engine, const platform::MinimapDisplay& display,
                   const PixelRect& px, float alpha, float scale);
  void drawTouchStick(platform::Engine& engine, const CanvasMapping& mapping);
  void drawDropdownList(const platform::Dropdown& dropdown, const platform::Rect& rect, float alpha,
                        const CanvasMapping& mapping, const platform::UiTheme& theme);

  GlProgram program_;
  GlProgram solidProgram_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint white_ = 0;
  GLuint bound_ = 0;
  std::vector<Vertex> vertices_;
  // The leading vertices of the batch that are opaque (a screen's backdrop drawn first): drawn
  // with blending off, so the one shape that covers the whole screen costs no read of what is
  // under it.
  std::size_t opaqueLead_ = 0;
  UiFonts fonts_;
  struct PageTexture {
    GLuint texture = 0;
    std::uint64_t version = 0;
  };
  std::map<std::pair<const GlyphPages*, int>, PageTexture> pageTextures_;
  Motion motion_;
  std::optional<platform::Vec2> hover_;
  FrameStats scratch_;
  FrameStats* stats_ = &scratch_;
};

}  // namespace app
