#pragma once
// Forward declarations of the graphics state types, for headers that only pass them around.

#include <cstdint>

namespace platform {

class Material;
class MeshRenderer;
class Camera;
class Light;
class Animator;
class Atmosphere;
class AnimationCurve;
struct CurveKey;
class ParticleEffect;
class QualitySettings;
struct QualityPreset;
class GraphicsSettings;
class Terrain;
struct Heightfield;
class FigurePose;
class Billboard;
class RenderWorld;
struct RenderProxy;
struct RenderProxyId;
class RenderProxyHandle;

enum class PrimitiveShape : std::uint8_t;
enum class LightKind : std::uint8_t;
enum class ShadowMode : std::uint8_t;
enum class ShadowResolution : std::uint8_t;
enum class TerrainMaterialKind : std::uint8_t;
enum class FigureActivity : std::uint8_t;
enum class FigureUniform : std::uint8_t;
enum class RenderKind : std::uint8_t;

}  // namespace platform
