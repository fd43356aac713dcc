#pragma once
// Pictures of frames: read back from the GPU, written and read as PNG (stb_image_write /
// stb_image), and compared with a tolerance, for screenshots and their golden tests.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// RGBA, 8 bits a channel, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  const std::uint8_t* at(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)) *
                 4];
  }
};

// The bound read frame buffer's colour, `width` × `height` from its bottom left (needs GL).
Picture readFramebuffer(int width, int height);

bool writePng(const std::filesystem::path& file, const Picture& picture, std::string& error);
std::optional<Picture> readPng(const std::filesystem::path& file, std::string& error);

struct PictureDifference {
  bool sameSize = false;
  // Share of pixels with a channel off by more than the tolerance, 0 to 1.
  double pixelsOff = 1.0;
  // Mean absolute difference over every channel, 0 to 255.
  double meanDifference = 255.0;
};

PictureDifference comparePictures(const Picture& a, const Picture& b, int channelTolerance);
// A picture that shows where `a` and `b` differ: the pixels that differ in red over a dimmed `a`.
Picture differencePicture(const Picture& a, const Picture& b, int channelTolerance);

}  // namespace app
