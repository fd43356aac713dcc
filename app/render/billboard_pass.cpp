/*
 * Turns the view's flashes into camera-facing squares and draws them in one call as added light.
 * The constructor fixes the vertex layout once; after that each draw() has corners() rebuild the
 * vertices on the CPU, uploads them and sets the depth and blend state. `vertices_` is kept
 * between frames only so that its storage is reused. Drawing belongs after the solid pass, whose
 * depth decides what hides a flash.
 */
#include "app/render/billboard_pass.hpp"

#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "app/render/frame_stats.hpp"
#include "app/render/scene_view.hpp"

namespace app {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// A hot core and five rays fading out towards the edge: a muzzle's star, not a disc.
constexpr const char* kFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float a = atan(vCorner.y, vCorner.x);
  float core = clamp(1.0 - r / 0.45, 0.0, 1.0);
  float ray = pow(max(cos(a * 2.5), 0.0), 6.0) * clamp(1.0 - r, 0.0, 1.0);
  float glow = clamp(core * core * 1.6 + ray * 0.9, 0.0, 1.0);
  vec3 hot = mix(vColor.rgb, vec3(1.0, 0.97, 0.85), core);
  // Added onto what is behind: light, never paint.
  fragColor = vec4(hot * glow * vColor.a, 1.0);
}
)";

}  // namespace

BillboardPass::BillboardPass() : program_(kVertex, kFragment) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // Bound before the attribute pointers, since each glVertexAttribPointer records the buffer bound
  // at that moment. A vertex is nine floats, 36 bytes: position at 0, corner at 12, colour at 20.
  // The locations must match the layout lines in kVertex.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, corner)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

BillboardPass::~BillboardPass() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void BillboardPass::corners(const SceneView& view, std::vector<Vertex>& out) {
  out.clear();
  const platform::Vec3 right = view.eyeRight();
  const platform::Vec3 up = view.eyeUp();
  static constexpr float kCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (const SceneBillboard& b : view.billboards()) {
    const float half = b.size / 2.0f;
    const float c = std::cos(b.spin);
    const float s = std::sin(b.spin);
    for (const auto& k : kCorners) {
      const platform::Vec3 p = b.position + right * (k[0] * half) + up * (k[1] * half);
      // Spin turns the corner coordinates, not the square: with a quarter turn, corner (1, -1)
      // becomes (1, 1). The star's light ends at radius 1, which the square contains at any angle,
      // so no spin cuts it off.
      out.push_back({{p.x, p.y, p.z},
                     {k[0] * c - k[1] * s, k[0] * s + k[1] * c},
                     {b.color.r, b.color.g, b.color.b, b.color.a}});
    }
  }
}

void BillboardPass::draw(const SceneView& view, FrameStats& stats) {
  corners(view, vertices_);
  if (vertices_.empty())
    return;
  program_.use();
  glUniformMatrix4fv(program_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj()));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The shader has already multiplied the colour by glow and alpha, so both factors are one. Sums
  // come out the same in any order, so the flashes need no sorting by distance.
  glBlendFunc(GL_ONE, GL_ONE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glDisable(GL_BLEND);
  // Depth writes must be back on before the next depth clear, which the mask would otherwise
  // block.
  glDepthMask(GL_TRUE);
  ++stats.drawCalls;
  stats.objectsDrawn += static_cast<int>(view.billboards().size());
}

}  // namespace app
