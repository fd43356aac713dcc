#pragma once
// Text for the widgets: TrueType and OpenType fonts baked with stb_truetype, one atlas per font
// and pixel size, every atlas packed into shared single-channel pages (so a whole screen of
// widgets, their texts in two faces and their icons, is one texture and one draw). A font can
// lean on a fallback for the glyphs it lacks. Baking needs no GL, so layout can be tested on its
// own.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Where the game looks for its fonts: Debian's fonts-dejavu-core (the fallback for everything),
// fonts-lato (the body face), fonts-bebas-neue (the display face) and
// fonts-materialdesignicons-webfont (the icons).
inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBodyFontFile = "/usr/share/fonts/truetype/lato/Lato-Bold.ttf";
inline constexpr const char* kDisplayFontFile =
    "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";
inline constexpr const char* kIconFontFile =
    "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf";

struct GlyphQuad {
  // In pixels, y down from the line's top-left pen position.
  float x0, y0, x1, y1;
  // In the page, 0 to 1.
  float s0, t0, s1, t1;
};

// Square single-channel pages the atlases are packed into, a new one started when one is full.
// `version` rises whenever glyphs are baked into a page, so a renderer knows to upload it again.
class GlyphPages {
 public:
  static constexpr int kSide = 2048;
  struct Page;

  GlyphPages();
  ~GlyphPages();
  GlyphPages(const GlyphPages&) = delete;
  GlyphPages& operator=(const GlyphPages&) = delete;

  int count() const;
  const std::vector<std::uint8_t>& pixels(int page) const;
  std::uint64_t version(int page) const;
  Page& current();
  Page& startPage();

 private:
  std::vector<std::unique_ptr<Page>> pages_;
};

// One font at one pixel size: printable ASCII, Latin-1 and the common punctuation (or, for an
// icon font, the code points it was given), each glyph's place in its page and its advance.
class GlyphAtlas {
 public:
  int pixelSize() const { return pixelSize_; }
  int page() const { return page_; }
  int width() const { return GlyphPages::kSide; }
  int height() const { return GlyphPages::kSide; }
  const std::vector<std::uint8_t>& pixels() const { return pages_->pixels(page_); }
  // Distance from a line's top to its baseline, and from one line to the next.
  float ascent() const { return ascent_; }
  float lineHeight() const { return lineHeight_; }
  // The height of a capital above the baseline: lines are centred on it, so a word in capitals
  // sits in the middle of its button whatever room the font keeps for descenders.
  float capHeight() const { return capHeight_; }

  // The glyph of `codepoint` drawn with the pen at (x, baseline y); the pen then moves on.
  // A code point the atlas lacks draws as '?'.
  GlyphQuad quad(std::uint32_t codepoint, float& penX, float baselineY) const;
  float advance(std::uint32_t codepoint) const;
  float measure(std::string_view utf8) const;
  bool has(std::uint32_t codepoint) const;

 private:
  friend class Font;
  struct Packed {
    std::uint32_t codepoint;
    std::uint16_t x0, y0, x1, y1;
    float xoff, yoff, xadvance, xoff2, yoff2;
  };
  const Packed* find(std::uint32_t codepoint) const;
  const Packed& packed(std::uint32_t codepoint) const;

  const GlyphPages* pages_ = nullptr;
  int page_ = 0;
  int pixelSize_ = 0;
  float ascent_ = 0.0f;
  float lineHeight_ = 0.0f;
  float capHeight_ = 0.0f;
  std::vector<Packed> chars_;  // sorted by code point
};

class Font {
 public:
  // Nothing, with the reason in `error`, when the file cannot be read or is no font.
  static std::unique_ptr<Font> load(const std::filesystem::path& file, std::string& error);
  ~Font();

  // The atlas for `pixelSize` (kept within 6 to 160), baked on first use.
  const GlyphAtlas& atlas(int pixelSize);

  // Glyphs this font lacks come from `fallback` (which must outlive it), in the same atlas.
  void setFallback(Font* fallback) { fallback_ = fallback; }
  // Bakes only these code points (an icon font's), instead of the text's set.
  void setCodepoints(std::vector<std::uint32_t> codepoints);
  // Bakes into `pages`, shared with other fonts, instead of pages of its own.
  void sharePages(std::shared_ptr<GlyphPages> pages) { pages_ = std::move(pages); }
  const std::shared_ptr<GlyphPages>& pages() const { return pages_; }
  bool hasGlyph(std::uint32_t codepoint) const;

 private:
  Font();
  struct Info;
  std::vector<unsigned char> data_;
  std::unique_ptr<Info> info_;
  Font* fallback_ = nullptr;
  std::vector<std::uint32_t> codepoints_;
  std::shared_ptr<GlyphPages> pages_;
  std::vector<std::unique_ptr<GlyphAtlas>> atlases_;
};

// The code points of UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
std::vector<std::uint32_t> decodeUtf8(std::string_view text);

}  // namespace app
