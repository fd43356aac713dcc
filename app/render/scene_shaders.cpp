#include "app/render/scene_shaders.hpp"

namespace app {

namespace {

// Light and fog are worked out once a vertex: faces are flat, so their light is the same all
// over, and fog changes little across a low-poly face. What is left for each pixel is the one
// shadow lookup (when shadows are on) and the checker (only for patterned things): a software
// rasteriser pays for every varying and every instruction a pixel costs.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormal;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iPattern;
layout(location = 11) in float aBlend;
layout(location = 12) in vec4 iColor2;
uniform mat4 uViewProj;
uniform mat4 uCascade0;
uniform mat4 uCascade1;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, 1 / (end - start); 0 for none
out vec4 vAmbient;  // what shade gives, fog included; alpha
out vec3 vSun;      // what the sun adds where it reaches
#if CASCADES >= 1
out vec3 vShadow0;  // the point in the (first) cascade's map, depth in z
#endif
#if CASCADES >= 2
out vec3 vShadow1;
#endif
#ifdef PATTERN
out vec2 vChecker;
#endif
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  float facing = max(dot(normalize(iNormal * aNormal), -uLightDir), 0.0);
  float fog = clamp((length(world.xyz - uEye) - uFog.x) * uFog.y, 0.0, 1.0);
  vec3 base = mix(iColor.rgb, iColor2.rgb, aBlend);
  vAmbient = vec4(mix(base * uAmbient, uFogColor, fog), iColor.a);
  vSun = base * uLightColor * facing * (1.0 - fog);
  // The lights' projections are orthographic, so these are exact when interpolated.
#if CASCADES >= 1
  vShadow0 = (uCascade0 * world).xyz * 0.5 + 0.5;
#endif
#if CASCADES >= 2
  vShadow1 = (uCascade1 * world).xyz * 0.5 + 0.5;
#endif
#ifdef PATTERN
  vChecker = (aPosition.xz + aPosition.yy + iPattern.yz) * 4.0;
#endif
  gl_Position = uViewProj * world;
}
)";

constexpr const char* kLitFragment = R"(
in vec4 vAmbient;
in vec3 vSun;
#if CASCADES >= 1
in vec3 vShadow0;
uniform mediump sampler2DShadow uShadowMap;
uniform vec2 uBias;  // of each cascade, in its depth units
#endif
#if CASCADES >= 2
in vec3 vShadow1;
#endif
#ifdef PATTERN
in vec2 vChecker;
#endif
out vec4 fragColor;
void main() {
  float sunlit = 1.0;
  // One lookup, compared and filtered by the sampler across the four texels round the point
  // (a soft edge); beyond the map, sunlit. Worked out without branches: the rasteriser would
  // run both ways anyway.
#if CASCADES == 1
  vec3 p = vShadow0;
  float bias = uBias.x;
  vec2 at = p.xy;
#elif CASCADES == 2
  // The sharp cascade where the point is well inside it, else the wide one; side by side in
  // one map.
  vec2 q = abs(vShadow0.xy * 2.0 - 1.0);
  float sharp = step(max(q.x, q.y), 0.96) * step(vShadow0.z, 1.0);
  vec3 p = mix(vShadow1, vShadow0, sharp);
  float bias = mix(uBias.y, uBias.x, sharp);
  vec2 at = vec2((p.x + 1.0 - sharp) * 0.5, p.y);
#endif
#if CASCADES >= 1
  vec3 outside = step(vec3(1.0), p) + step(p, vec3(0.0));
  sunlit = max(texture(uShadowMap, vec3(at, p.z - bias)),
               min(outside.x + outside.y + outside.z, 1.0));
#endif
  vec3 c = vAmbient.rgb + vSun * sunlit;
#ifdef PATTERN
  vec2 cell = floor(vChecker);
  c *= mod(cell.x + cell.y, 2.0) < 1.0 ? 1.0 : 0.8;
#endif
  fragColor = vec4(c, vAmbient.a);
}
)";

std::string withDefines(int cascades, bool pattern, const char* body) {
  std::string out = "#define CASCADES " + std::to_string(cascades) + "\n";
  if (pattern)
    out += "#define PATTERN 1\n";
  return out + body;
}

}  // namespace

std::string litVertexSource(int cascades, bool pattern) {
  return withDefines(cascades, pattern, kLitVertex);
}

std::string litFragmentSource(int cascades, bool pattern) {
  return withDefines(cascades, pattern, kLitFragment);
}

// Its own colour, fogged: nothing else a pixel.
const char* const kUnlitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 vColor;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  float fog = clamp((length(world.xyz - uEye) - uFog.x) * uFog.y, 0.0, 1.0);
  vColor = vec4(mix(iColor.rgb, uFogColor, fog), iColor.a);
  gl_Position = uViewProj * world;
}
)";

const char* const kUnlitFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// One triangle over the whole view, just short of the far plane, so the depth test leaves it
// only the pixels nothing else covered. The direction through each corner comes in world space;
// it interpolates exactly across the screen, and its height over its length is how far above
// the horizon a pixel looks.
const char* const kSkyVertex = R"(
uniform vec3 uCorner[3];
out vec3 vDirection;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vDirection = uCorner[gl_VertexID];
  gl_Position = vec4(p, 0.99999, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
  float up = clamp(vDirection.y * inversesqrt(dot(vDirection, vDirection)), 0.0, 1.0);
  fragColor = vec4(mix(uHorizon, uZenith, up * (2.0 - up)), 1.0);
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPosition, 1.0); }
)";

// Depth only: no colour is written, so the rasteriser need not shade at all.
const char* const kDepthFragment = R"(
void main() {}
)";

}  // namespace app
