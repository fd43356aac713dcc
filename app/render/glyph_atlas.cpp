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
constexpr int kCount = static_cast<int>(GlyphAtlas::kLast - GlyphAtlas::kFirst + 1);

int atlasSide(int pixels) {
  if (pixels <= 16)
    return 256;
  if (pixels <= 36)
    return 512;
  if (pixels <= 80)
    return 1024;
  return 2048;
}
}  // namespace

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

const GlyphAtlas::Packed& GlyphAtlas::packed(std::uint32_t codepoint) const {
  if (codepoint < kFirst || codepoint > kLast || (codepoint >= 127 && codepoint < 160))
    codepoint = kReplacement;
  return chars_[codepoint - kFirst];
}

GlyphQuad GlyphAtlas::quad(std::uint32_t codepoint, float& penX, float baselineY) const {
  const Packed& p = packed(codepoint);
  const float iw = 1.0f / static_cast<float>(width_);
  const float ih = 1.0f / static_cast<float>(height_);
  GlyphQuad q{penX + p.xoff, baselineY + p.yoff, penX + p.xoff2, baselineY + p.yoff2,
              p.x0 * iw,     p.y0 * ih,          p.x1 * iw,      p.y1 * ih};
  penX += p.xadvance;
  return q;
}

float GlyphAtlas::advance(std::uint32_t codepoint) const {
  return packed(codepoint).xadvance;
}

float GlyphAtlas::measure(std::string_view utf8) const {
  float w = 0.0f;
  for (std::uint32_t cp : decodeUtf8(utf8))
    w += advance(cp);
  return w;
}

std::unique_ptr<Font> Font::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the font " + file.string();
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (font->data_.empty() || stbtt_GetFontOffsetForIndex(font->data_.data(), 0) < 0 ||
      !stbtt_InitFont(&info, font->data_.data(), 0)) {
    error = file.string() + " is not a TrueType font";
    return nullptr;
  }
  return font;
}

const GlyphAtlas& Font::atlas(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  for (const auto& a : atlases_) {
    if (a->pixelSize_ == pixelSize)
      return *a;
  }
  auto atlas = std::make_unique<GlyphAtlas>();
  atlas->pixelSize_ = pixelSize;
  std::vector<stbtt_packedchar> chars(kCount);
  // The guess of the side is generous; a glyph set that still does not fit gets a bigger one.
  for (int side = atlasSide(pixelSize);; side *= 2) {
    atlas->width_ = atlas->height_ = side;
    atlas->pixels_.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    stbtt_pack_context pack;
    stbtt_PackBegin(&pack, atlas->pixels_.data(), side, side, 0, 1, nullptr);
    const int packed =
        stbtt_PackFontRange(&pack, data_.data(), 0, static_cast<float>(pixelSize),
                            static_cast<int>(GlyphAtlas::kFirst), kCount, chars.data());
    stbtt_PackEnd(&pack);
    if (packed || side >= 4096)
      break;
  }
  for (const stbtt_packedchar& c : chars) {
    atlas->chars_.push_back({c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xadvance, c.xoff2, c.yoff2});
  }
  stbtt_fontinfo info;
  stbtt_InitFont(&info, data_.data(), 0);
  int ascent = 0;
  int descent = 0;
  int gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
  atlas->ascent_ = static_cast<float>(ascent) * scale;
  atlas->lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;
  atlases_.push_back(std::move(atlas));
  return *atlases_.back();
}

}  // namespace app
