#pragma once
// Where the 3D scene is drawn when the render scale is below 1: a frame buffer of its own at
// that share of the window's size a side, stretched (filtered) onto the frame's own buffer
// before the widgets are drawn over it at full size. At scale 1 the scene goes straight into
// the frame's buffer and this holds nothing. Shared by every front end.

#include "app/render/gl_api.hpp"

namespace app {

class SceneTarget {
 public:
  SceneTarget() = default;  // holds no GL object until first used
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // The scene's size for a frame of `width` × `height` at `scale` (kept within 0.5 to 1, never
  // below one pixel).
  static int scaled(int size, float scale);

  // Binds the small buffer for a frame of that size and scale (made or remade as needed) and
  // returns true; at scale 1 binds nothing, frees what it held and returns false.
  bool bind(int width, int height, float scale);
  // Stretches what was drawn into the small buffer onto `frame`, which is `width` × `height`,
  // and leaves `frame` bound.
  void stretchOnto(GLuint frame, int width, int height) const;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void release();

  GLuint fbo_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace app
