/*
 * Turns the GPU's pixels into tightly packed RGBA buffers, moves such buffers to and from PNG, and
 * measures or paints how two of them differ. A Picture value carries the data from one function to
 * the next, and no state is kept here between calls. Both comparing functions share one per-pixel
 * test, so for pictures of one size the share counted as off matches the pixels painted red at the
 * same tolerance.
 */
#include "app/render/picture.hpp"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/render/gl_api.hpp"
#include "platform/engine/file_kind.hpp"
#include "platform/storage/file_io.hpp"

namespace app {

namespace {
// The tolerance is inclusive and applies to each channel alone, alpha too: with 2, values 10 and
// 12 match but 10 and 13 do not.
bool pixelOff(const std::uint8_t* p, const std::uint8_t* q, int tolerance) {
  for (int c = 0; c < 4; ++c) {
    if (std::abs(int(p[c]) - int(q[c])) > tolerance)
      return true;
  }
  return false;
}
}  // namespace

Picture readFramebuffer(int width, int height) {
  Picture p{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  // The buffer has no room for row padding, which a larger alignment set elsewhere could add.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  // OpenGL counts rows from the bottom; pictures from the top.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Rows swap from the outside in: with height 5, 0 and 4, then 1 and 3, and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = &p.rgba[static_cast<std::size_t>(y) * row];
    std::uint8_t* b = &p.rgba[static_cast<std::size_t>(height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  // The window's alpha is meaningless in a screenshot.
  for (std::size_t i = 3; i < p.rgba.size(); i += 4)
    p.rgba[i] = 255;
  return p;
}

bool writePng(const std::filesystem::path& file, const Picture& picture, std::string& error) {
  // The encoder goes by the dimensions alone, so a short buffer would be read past its end.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
    error = "the picture has no pixels";
    return false;
  }
  // Encoded in memory, then written whole through a temporary file, so a picture is never left
  // cut off and a pipe or a device at the path is refused rather than waited on.
  std::string png;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, picture.width, picture.height, 4, picture.rgba.data(),
                              picture.width * 4)) {
    error = "cannot encode the picture for " + file.string();
    return false;
  }
  if (const auto problem = platform::outputFileProblem(file)) {
    error = "cannot write " + *problem;
    return false;
  }
  platform::AtomicFileWriter out(file);
  out.write(png);
  // Only Failed is an error; any other outcome returns true.
  if (out.commit() == platform::AtomicFileWriter::Outcome::Failed) {
    error = "cannot write " + file.string() + " (" + out.problem() + ")";
    return false;
  }
  return true;
}

std::optional<Picture> readPng(const std::filesystem::path& file, std::string& error) {
  int w = 0;
  int h = 0;
  int channels = 0;
  // Asking for 4 channels makes the decoder expand grey or RGB files, so the copy below can count
  // on 4 bytes a pixel whatever the file holds.
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!data) {
    error = "cannot read " + file.string() + ": " + stbi_failure_reason();
    return std::nullopt;
  }
  Picture p{w, h, std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) * h * 4)};
  stbi_image_free(data);
  return p;
}

PictureDifference comparePictures(const Picture& a, const Picture& b, int tolerance) {
  PictureDifference d;
  if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size())
    return d;
  d.sameSize = true;
  // Two empty pictures count as equal, which also avoids dividing zero by zero below.
  if (a.rgba.empty()) {
    d.pixelsOff = 0.0;
    d.meanDifference = 0.0;
    return d;
  }
  std::size_t off = 0;
  double sum = 0.0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
    if (pixelOff(&a.rgba[i], &b.rgba[i], tolerance))
      ++off;
    for (int c = 0; c < 4; ++c)
      sum += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
  }
  // One channel off by 40 in a 2 × 2 picture, at tolerance 8, gives 1 / 4 = 0.25 here and 40 / 16
  // = 2.5 for the mean, which ignores the tolerance.
  d.pixelsOff = static_cast<double>(off) / static_cast<double>(a.rgba.size() / 4);
  d.meanDifference = sum / static_cast<double>(a.rgba.size());
  return d;
}

Picture differencePicture(const Picture& a, const Picture& b, int tolerance) {
  Picture out{a.width, a.height, std::vector<std::uint8_t>(a.rgba.size())};
  const bool comparable = a.rgba.size() == b.rgba.size();
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
    // When the byte counts differ, b is never indexed and every pixel turns red.
    if (!comparable || pixelOff(&a.rgba[i], &b.rgba[i], tolerance)) {
      out.rgba[i] = 255;
      out.rgba[i + 1] = 0;
      out.rgba[i + 2] = 0;
    } else {
      // A quarter of the brightness, 200 becoming 50, keeps matching pixels at 63 or below.
      for (int c = 0; c < 3; ++c)
        out.rgba[i + c] = static_cast<std::uint8_t>(a.rgba[i + c] / 4);
    }
    out.rgba[i + 3] = 255;
  }
  return out;
}

}  // namespace app
