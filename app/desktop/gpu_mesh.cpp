/*
 * Copies a mesh's vertices into a GL buffer once and draws them unindexed, three per triangle.
 * Each object owns its two GL names, so a move zeroes the source, and freeing them needs the GL
 * context current.
 */
#include "app/desktop/gpu_mesh.hpp"

#include <cstddef>
#include <utility>

namespace app {

GpuMesh::GpuMesh(const MeshData& data) : count_(static_cast<GLsizei>(data.vertices.size())) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // The last argument is a byte offset into the bound buffer. The vertex array remembers that
  // buffer, so drawing binds only the array.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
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
  // Without this check, a self-move would delete the mesh's own buffers.
  if (this != &other) {
    release();
    vao_ = std::exchange(other.vao_, 0);
    vbo_ = std::exchange(other.vbo_, 0);
    count_ = std::exchange(other.count_, 0);
  }
  return *this;
}

void GpuMesh::release() {
  if (vbo_)
    glDeleteBuffers(1, &vbo_);
  if (vao_)
    glDeleteVertexArrays(1, &vao_);
  vao_ = vbo_ = 0;
  count_ = 0;
}

void GpuMesh::draw() const {
  // Empty, default-made and moved-from meshes all have a count of 0 and draw nothing.
  if (count_ == 0)
    return;
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, count_);
}

}  // namespace app
