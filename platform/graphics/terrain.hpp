#pragma once
// A terrain's draw settings, which the game's terrain options tweak: shadows, trees and foliage,
// detail and base-map resolutions and the material kind, plus an optional height grid.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/color.hpp"
#include "platform/engine/component.hpp"
#include "platform/graphics/heightfield.hpp"
#include "platform/graphics/render_look.hpp"
#include "platform/graphics/render_proxy_handle.hpp"

namespace platform {

class SceneObject;

enum class TerrainMaterialKind : std::uint8_t { Standard, LegacyDiffuse, LegacySpecular };

class Terrain : public Component {
 public:
  // The front end sizes buffers from these resolutions, so they are kept within bounds a
  // phone can hold whatever value arrives.
  static constexpr int kMaxDetailResolution = 4096;
  static constexpr int kMinDetailPerPatch = 8;
  static constexpr int kMaxDetailPerPatch = 128;
  static constexpr int kMinBaseMapResolution = 16;
  static constexpr int kMaxBaseMapResolution = 2048;

  Terrain() = default;

  bool castShadows() const { return castShadows_; }
  void setCastShadows(bool on);

  bool drawTreesAndFoliage() const { return drawTreesAndFoliage_; }
  void setDrawTreesAndFoliage(bool on);

  // Detail (grass) map resolution and the resolution of each patch, set together as the
  // patch layout depends on both: resolution in [0, 4096], per patch in [8, 128].
  int detailResolution() const { return detailResolution_; }
  int detailResolutionPerPatch() const { return detailPerPatch_; }
  void setDetailResolution(int resolution, int perPatch);

  // Resolution of the composite texture drawn at a distance, in [16, 2048].
  int baseMapResolution() const { return baseMapResolution_; }
  void setBaseMapResolution(int resolution);

  TerrainMaterialKind materialKind() const { return materialKind_; }
  void setMaterialKind(TerrainMaterialKind kind) { materialKind_ = kind; }

  // The ground's colours: `lowColor` on the lowest ground, blending to `highColor` on the
  // highest (the front end shades the heightfield with them).
  Color lowColor() const { return lowColor_; }
  Color highColor() const { return highColor_; }
  void setColors(Color low, Color high);

  // How far the ground runs on past the grid's edge, in metres (0, the default: the grid is all
  // there is), so a map's edge is never seen from above. Only drawn: nothing stands on it.
  // Kept within 0 to kMaxHorizon; a value that is not a finite number is ignored.
  static constexpr float kMaxHorizon = 10000.0f;
  float horizon() const { return horizon_; }
  void setHorizon(float metres);

  // Strips where no tree of the terrain's own may stand (see TerrainClearing).
  const std::vector<TerrainClearing>& treeClearings() const { return clearings_; }
  void setTreeClearings(std::vector<TerrainClearing> clearings);

  // The terrain's first child object (the game keeps its wind there), or null.
  SceneObject* firstChild() const;

  // Null until a valid grid is given. An invalid grid is an error line and keeps the old one.
  const Heightfield* heightfield() const { return heightfield_.get(); }
  bool setHeightfield(Heightfield grid);
  void clearHeightfield();

  // None while the terrain is not live (disabled, or its object inactive).
  RenderProxyId renderProxy() const { return proxy_.id(); }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  RenderLook look() const;
  void lookChanged();

  bool castShadows_ = true;
  bool drawTreesAndFoliage_ = true;
  int detailResolution_ = 1024;
  int detailPerPatch_ = 16;
  int baseMapResolution_ = 1024;
  TerrainMaterialKind materialKind_ = TerrainMaterialKind::Standard;
  Color lowColor_{0.36f, 0.55f, 0.25f, 1.0f};
  Color highColor_{0.30f, 0.45f, 0.22f, 1.0f};
  float horizon_ = 0.0f;
  std::vector<TerrainClearing> clearings_;
  // Shared with the render world, which keeps it as long as it draws it; a new grid is a new one.
  std::shared_ptr<const Heightfield> heightfield_;
  RenderProxyHandle proxy_;
};

}  // namespace platform
