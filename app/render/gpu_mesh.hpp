#pragma once
// A mesh uploaded to the GPU: one vertex array of positions and normals, drawn as triangles,
// many copies at once. Each copy's place and look come from a buffer of MeshInstance records
// (shared by every mesh), so a frame costs one draw call per mesh rather than one per object:
// a software renderer pays dearly for each call.

#include "app/render/gl_api.hpp"
#include "app/render/mesh_data.hpp"

namespace app {

// One copy: the model matrix, its normal matrix, the colour, the second colour its faces blend
// to (a terrain's high ground) and the checker pattern (on, offset).
struct MeshInstance {
  float model[16];
  float normal[9];
  float color[4];
  float pattern[4];
  float color2[4];
};

class GpuMesh {
 public:
  // Attribute locations the shaders declare.
  static constexpr GLuint kPosition = 0;
  static constexpr GLuint kNormal = 1;
  static constexpr GLuint kModel = 2;         // four columns: 2 to 5
  static constexpr GLuint kNormalMatrix = 6;  // three columns: 6 to 8
  static constexpr GLuint kColor = 9;
  static constexpr GLuint kPattern = 10;
  static constexpr GLuint kBlend = 11;
  static constexpr GLuint kColor2 = 12;

  GpuMesh() = default;
  // `instances` is the buffer the copies are read from.
  GpuMesh(const MeshData& data, GLuint instances);
  ~GpuMesh();
  GpuMesh(GpuMesh&& other) noexcept;
  GpuMesh& operator=(GpuMesh&& other) noexcept;
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // `count` copies, read from the start of the instance buffer.
  void draw(GLsizei count) const;
  GLsizei vertexCount() const { return count_; }

 private:
  void release();
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLsizei count_ = 0;
};

}  // namespace app
