/*
 * Rasterises a font's characters into shared square pages and answers where each one lies and how
 * far it moves the pen. Font::load keeps the file's bytes, Font::atlas packs the character set at
 * a pixel size on first request and caches the result, and GlyphAtlas serves lookups from a list
 * sorted by code point. Text is decoded from UTF-8 first, and a character without a glyph falls
 * back to a replacement. setCodepoints must come before the first request for a size, since a
 * cached atlas is not packed again.
 */
#include "app/render/glyph_atlas.hpp"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace app {

namespace {
constexpr int kMinPixels = 6;
constexpr int kMaxPixels = 160;
constexpr std::uint32_t kReplacement = '?';

// What a text can hold: printable ASCII, Latin-1, and the dashes, quotes, bullet, ellipsis and
// arrows our own sentences use.
std::vector<std::uint32_t> textCodepoints() {
  std::vector<std::uint32_t> out;
  for (std::uint32_t c = 32; c < 127; ++c)
    out.push_back(c);
  for (std::uint32_t c = 160; c < 256; ++c)
    out.push_back(c);
  for (std::uint32_t c :
       {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x2190u, 0x2192u})
    out.push_back(c);
  return out;
}
}  // namespace

// The pack context keeps a raw pointer into `pixels`, so a page is not copied and lives on the
// heap, where growth of the page list does not move it.
struct GlyphPages::Page {
  std::vector<std::uint8_t> pixels;
  std::uint64_t version = 0;
  stbtt_pack_context pack{};
  Page() : pixels(static_cast<std::size_t>(kSide) * kSide, 0) {
    // Stride 0 means rows without gaps between them; padding 1 keeps a pixel between neighbouring
    // glyphs.
    stbtt_PackBegin(&pack, pixels.data(), kSide, kSide, 0, 1, nullptr);
  }
  ~Page() { stbtt_PackEnd(&pack); }
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;
};

GlyphPages::GlyphPages() = default;
GlyphPages::~GlyphPages() = default;

int GlyphPages::count() const {
  return static_cast<int>(pages_.size());
}
const std::vector<std::uint8_t>& GlyphPages::pixels(int page) const {
  return pages_[static_cast<std::size_t>(page)]->pixels;
}
std::uint64_t GlyphPages::version(int page) const {
  return pages_[static_cast<std::size_t>(page)]->version;
}
GlyphPages::Page& GlyphPages::current() {
  return pages_.empty() ? startPage() : *pages_.back();
}
GlyphPages::Page& GlyphPages::startPage() {
  pages_.push_back(std::make_unique<Page>());
  return *pages_.back();
}

struct Font::Info {
  stbtt_fontinfo info{};
};

// Takes the lead byte's low bits and shifts in six more from each byte that follows: E2 80 93
// gives 2, then 0x80, then 0x2013. Malformed bytes yield U+FFFD instead of an error.
std::vector<std::uint32_t> decodeUtf8(std::string_view text) {
  std::vector<std::uint32_t> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    std::uint32_t cp = 0;
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      cp = b & 0x07;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (c & 0x3F);
    }
    // Only the lead byte is skipped, so a valid character behind a broken sequence survives: E2
    // followed by 'A' gives U+FFFD, then 'A'.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

const GlyphAtlas::Packed* GlyphAtlas::find(std::uint32_t codepoint) const {
  const auto it =
      std::lower_bound(chars_.begin(), chars_.end(), codepoint,
                       [](const Packed& p, std::uint32_t c) { return p.codepoint < c; });
  return it != chars_.end() && it->codepoint == codepoint ? &*it : nullptr;
}

const GlyphAtlas::Packed& GlyphAtlas::packed(std::uint32_t codepoint) const {
  if (const Packed* p = find(codepoint))
    return *p;
  if (const Packed* q = find(kReplacement))
    return *q;
  // There is a first entry even when nothing was packed, as atlas() then adds a blank glyph.
  return chars_.front();
}

bool GlyphAtlas::has(std::uint32_t codepoint) const {
  return find(codepoint) != nullptr;
}

// Offsets run from the pen on the baseline with y down, so the top of a letter has a negative
// yoff. penX moves on by the advance, ready for the next character.
GlyphQuad GlyphAtlas::quad(std::uint32_t codepoint, float& penX, float baselineY) const {
  const Packed& p = packed(codepoint);
  const float iw = 1.0f / static_cast<float>(width());
  const float ih = 1.0f / static_cast<float>(height());
  GlyphQuad q{penX + p.xoff, baselineY + p.yoff, penX + p.xoff2, baselineY + p.yoff2,
              p.x0 * iw,     p.y0 * ih,          p.x1 * iw,      p.y1 * ih};
  penX += p.xadvance;
  return q;
}

float GlyphAtlas::advance(std::uint32_t codepoint) const {
  return packed(codepoint).xadvance;
}

// Sums the same advances that quad() adds, without kerning, so the result is how far the pen moves
// over the text.
float GlyphAtlas::measure(std::string_view utf8) const {
  float w = 0.0f;
  for (std::uint32_t cp : decodeUtf8(utf8))
    w += advance(cp);
  return w;
}

Font::Font() : info_(std::make_unique<Info>()), pages_(std::make_shared<GlyphPages>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the font " + file.string();
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // stbtt_fontinfo points into data_ rather than copying it, so the bytes must stay in place for
  // the font's life. Empty data is caught first, as the library is not told the length.
  if (font->data_.empty() || stbtt_GetFontOffsetForIndex(font->data_.data(), 0) < 0 ||
      !stbtt_InitFont(&font->info_->info, font->data_.data(), 0)) {
    error = file.string() + " is not a TrueType font";
    return nullptr;
  }
  return font;
}

void Font::setCodepoints(std::vector<std::uint32_t> codepoints) {
  std::sort(codepoints.begin(), codepoints.end());
  // A duplicate would be packed twice and take page space. An empty list selects the default set
  // of textCodepoints().
  codepoints.erase(std::unique(codepoints.begin(), codepoints.end()), codepoints.end());
  codepoints_ = std::move(codepoints);
}

bool Font::hasGlyph(std::uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&info_->info, static_cast<int>(codepoint)) != 0;
}

namespace {

// Packs `codepoints` of one font at `pixels` into the page; false when they did not all fit.
bool packInto(stbtt_pack_context& pack, const unsigned char* data, float pixels,
              std::vector<int>& codepoints, std::vector<stbtt_packedchar>& out) {
  if (codepoints.empty())
    return true;
  // Zeroed first, so a glyph that does not fit keeps an empty box and no advance.
  out.assign(codepoints.size(), stbtt_packedchar{});
  stbtt_pack_range range{};
  range.font_size = pixels;
  range.array_of_unicode_codepoints = codepoints.data();
  range.num_chars = static_cast<int>(codepoints.size());
  range.chardata_for_range = out.data();
  return stbtt_PackFontRanges(&pack, data, 0, &range, 1) != 0;
}

}  // namespace

const GlyphAtlas& Font::atlas(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  for (const auto& a : atlases_) {
    if (a->pixelSize_ == pixelSize)
      return *a;
  }
  const std::vector<std::uint32_t> wanted = codepoints_.empty() ? textCodepoints() : codepoints_;
  std::vector<int> own;
  std::vector<int> borrowed;
  // Characters that neither font has are left out here; packed() later gives the replacement for
  // them.
  for (std::uint32_t c : wanted) {
    if (hasGlyph(c))
      own.push_back(static_cast<int>(c));
    else if (fallback_ && fallback_->hasGlyph(c))
      borrowed.push_back(static_cast<int>(c));
  }
  auto atlas = std::make_unique<GlyphAtlas>();
  atlas->pixelSize_ = pixelSize;
  atlas->pages_ = pages_.get();
  std::vector<stbtt_packedchar> ownChars;
  std::vector<stbtt_packedchar> borrowedChars;
  const auto size = static_cast<float>(pixelSize);
  // A glyph set that does not fit what is left of the page goes whole onto a fresh one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    GlyphPages::Page& page = attempt == 0 ? pages_->current() : pages_->startPage();
    // Both calls return the last page, so its index is the count less one, read after a page may
    // have been added.
    atlas->page_ = pages_->count() - 1;
    const bool fits = packInto(page.pack, data_.data(), size, own, ownChars) &&
                      (fallback_ == nullptr ||
                       packInto(page.pack, fallback_->data_.data(), size, borrowed, borrowedChars));
    // Raised on failure too, as the glyphs that did fit may already be drawn into the page.
    ++page.version;
    if (fits)
      break;
  }
  auto keep = [&](const std::vector<int>& cps, const std::vector<stbtt_packedchar>& chars) {
    // Goes by chars, not cps, since a set that was not packed has no entries to read.
    for (std::size_t i = 0; i < chars.size(); ++i) {
      const stbtt_packedchar& c = chars[i];
      atlas->chars_.push_back({static_cast<std::uint32_t>(cps[i]), c.x0, c.y0, c.x1, c.y1, c.xoff,
                               c.yoff, c.xadvance, c.xoff2, c.yoff2});
    }
  };
  keep(own, ownChars);
  if (fallback_)
    keep(borrowed, borrowedChars);
  // The two sets were appended one after the other, while the binary search in find() needs a
  // single order. This must come before the lookup of 'H' below.
  std::sort(atlas->chars_.begin(), atlas->chars_.end(),
            [](const auto& a, const auto& b) { return a.codepoint < b.codepoint; });
  if (atlas->chars_.empty())
    atlas->chars_.push_back({kReplacement, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  int ascent = 0;
  int descent = 0;
  int gap = 0;
  stbtt_GetFontVMetrics(&info_->info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info_->info, size);
  atlas->ascent_ = static_cast<float>(ascent) * scale;
  // descent is negative, below the baseline: with ascent 1900, descent -500, gap 0 and size 24,
  // the scale is 0.01, the ascent 19 and the line height 24.
  atlas->lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;
  const GlyphAtlas::Packed* cap = atlas->find('H');
  // The top of 'H' lies above the baseline, so its yoff is negative and the sign is turned.
  // Without an 'H', 0.7 of the ascent is used.
  atlas->capHeight_ = cap ? -cap->yoff : atlas->ascent_ * 0.7f;
  atlases_.push_back(std::move(atlas));
  return *atlases_.back();
}

}  // namespace app
