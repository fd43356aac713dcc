#pragma once
// Draws the scene view's flashes (billboards) after everything solid: each a star of light that
// faces the camera, added onto what is behind it, hidden by what stands in front of it and
// hiding nothing itself (it writes no depth). A frame's few flashes go in one draw.

#include <vector>

#include "app/render/gl_api.hpp"
#include "app/render/gl_program.hpp"

namespace app {

class SceneView;
struct FrameStats;

class BillboardPass {
 public:
  BillboardPass();  // needs a current GL context
  ~BillboardPass();
  BillboardPass(const BillboardPass&) = delete;
  BillboardPass& operator=(const BillboardPass&) = delete;

  // Into the bound frame buffer, with its depth from the solid pass.
  void draw(const SceneView& view, FrameStats& stats);

  // One corner of a flash as the program reads it.
  struct Vertex {
    float position[3];
    float corner[2];  // -1 to 1 across the flash, turned by its spin
    float color[4];
  };
  // The six corners (two triangles) of every flash in `view`.
  static void corners(const SceneView& view, std::vector<Vertex>& out);

 private:
  GlProgram program_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace app
