#pragma once
// A mesh uploaded to the GPU: one vertex array of positions and normals, drawn as triangles.

#include <epoxy/gl.h>

#include "app/desktop/mesh_data.hpp"

namespace app {

class GpuMesh {
 public:
  GpuMesh() = default;
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(GpuMesh&& other) noexcept;
  GpuMesh& operator=(GpuMesh&& other) noexcept;
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void draw() const;
  GLsizei vertexCount() const { return count_; }

 private:
  void release();
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLsizei count_ = 0;
};

}  // namespace app
