/*
 * Records the layouts of a mesh's vertices and of the per-copy records in one vertex array at
 * construction, so a draw only binds that array and issues one instanced call. The object owns its
 * vertex array and vertex buffer, while the instance buffer is only referred to and never deleted
 * here. Moving hands both names over and leaves the source empty.
 */
#include "app/render/gpu_mesh.hpp"

#include <cstddef>
#include <utility>

namespace app {

GpuMesh::GpuMesh(const MeshData& data, GLuint instances)
    : count_(static_cast<GLsizei>(data.vertices.size())) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(kBlend);
  glVertexAttribPointer(kBlend, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, blend)));
  // Each attribute pointer keeps the buffer bound when it is set, so those above stay on vbo_ and
  // those below read from `instances`.
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  auto perInstance = [](GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, 1);
  };
  // A matrix takes one location per column: model column 2 goes to location 4, 32 bytes into the
  // matrix.
  for (GLuint c = 0; c < 4; ++c)
    perInstance(kModel + c, 4, offsetof(MeshInstance, model) + c * 4 * sizeof(float));
  for (GLuint c = 0; c < 3; ++c)
    perInstance(kNormalMatrix + c, 3, offsetof(MeshInstance, normal) + c * 3 * sizeof(float));
  perInstance(kColor, 4, offsetof(MeshInstance, color));
  perInstance(kPattern, 4, offsetof(MeshInstance, pattern));
  perInstance(kColor2, 4, offsetof(MeshInstance, color2));
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  release();
}

GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : vao_(std::exchange(other.vao_, 0)),
      vbo_(std::exchange(other.vbo_, 0)),
      count_(std::exchange(other.count_, 0)) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
  if (this != &other) {
    // Frees the names held so far, which would leak once overwritten.
    release();
    vao_ = std::exchange(other.vao_, 0);
    vbo_ = std::exchange(other.vbo_, 0);
    count_ = std::exchange(other.count_, 0);
  }
  return *this;
}

void GpuMesh::release() {
  // A default-made or moved-from mesh holds zeros, so it makes no GL calls here.
  if (vbo_)
    glDeleteBuffers(1, &vbo_);
  if (vao_)
    glDeleteVertexArrays(1, &vao_);
  vao_ = vbo_ = 0;
  count_ = 0;
}

void GpuMesh::draw(GLsizei count) const {
  if (count_ == 0 || count == 0)
    return;
  // The vertex array stays bound afterwards.
  glBindVertexArray(vao_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, count_, count);
}

}  // namespace app
