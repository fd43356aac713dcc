#pragma once
// Text for the widgets: a TrueType font (DejaVu Sans) baked with stb_truetype into one
// single-channel atlas per pixel size, with each glyph's place and advance. Baking needs no GL,
// so layout can be tested on its own.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Where the game looks for its font; Debian's fonts-dejavu-core puts it there.
inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct GlyphQuad {
  // In pixels, y down from the line's top-left pen position.
  float x0, y0, x1, y1;
  // In the atlas, 0 to 1.
  float s0, t0, s1, t1;
};

// Printable ASCII and Latin-1 at one pixel size.
class GlyphAtlas {
 public:
  static constexpr std::uint32_t kFirst = 32;
  static constexpr std::uint32_t kLast = 255;

  int pixelSize() const { return pixelSize_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Distance from a line's top to its baseline, and from one line to the next.
  float ascent() const { return ascent_; }
  float lineHeight() const { return lineHeight_; }

  // The glyph of `codepoint` drawn with the pen at (x, baseline y); the pen then moves on.
  // A code point the atlas lacks draws as '?'.
  GlyphQuad quad(std::uint32_t codepoint, float& penX, float baselineY) const;
  float advance(std::uint32_t codepoint) const;
  float measure(std::string_view utf8) const;

 private:
  friend class Font;
  struct Packed {
    std::uint16_t x0, y0, x1, y1;
    float xoff, yoff, xadvance, xoff2, yoff2;
  };
  const Packed& packed(std::uint32_t codepoint) const;

  int pixelSize_ = 0;
  int width_ = 0;
  int height_ = 0;
  float ascent_ = 0.0f;
  float lineHeight_ = 0.0f;
  std::vector<std::uint8_t> pixels_;
  std::vector<Packed> chars_;
};

class Font {
 public:
  // Nothing, with the reason in `error`, when the file cannot be read or is no font.
  static std::unique_ptr<Font> load(const std::filesystem::path& file, std::string& error);

  // The atlas for `pixelSize` (kept within 6 to 160), baked on first use.
  const GlyphAtlas& atlas(int pixelSize);

 private:
  Font() = default;
  std::vector<unsigned char> data_;
  std::vector<std::unique_ptr<GlyphAtlas>> atlases_;
};

// The code points of UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
std::vector<std::uint32_t> decodeUtf8(std::string_view text);

}  // namespace app
