/*
 * Carries the terrain choices of a save record over to a terrain, turning the saved indices into
 * resolutions and a material kind.
 */
#include "settings/terrain_settings.hpp"

#include "core/nyx_save_data.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/terrain.hpp"

namespace game {

namespace {

// N is deduced from the table, so adding an entry widens the accepted range by itself. With two
// entries, 0 and 1 pass while -1 and 2 are refused.
template <std::size_t N>
bool hasEntry(const int (&)[N], int index) {
  return index >= 0 && index < static_cast<int>(N);
}

}  // namespace

void applyTerrainSettings(platform::Terrain& terrain, const Nyx_SaveData& record) {
  terrain.setCastShadows(record.castShadowEnable);
  terrain.setDrawTreesAndFoliage(record.treeEnable);
  // A terrain without a child object has no wind to switch, and the choice is passed over.
  if (platform::SceneObject* wind = terrain.firstChild())
    wind->setActive(record.windEnable);
  if (hasEntry(kDetailResolutions, record.detailResolution)) {
    terrain.setDetailResolution(kDetailResolutions[record.detailResolution],
                                kDetailResolutionPerPatch);
  }
  if (hasEntry(kBaseMapResolutions, record.textureResolution))
    terrain.setBaseMapResolution(kBaseMapResolutions[record.textureResolution]);
  switch (record.materialType) {
    case 0:
      terrain.setMaterialKind(platform::TerrainMaterialKind::Standard);
      break;
    case 1:
      terrain.setMaterialKind(platform::TerrainMaterialKind::LegacyDiffuse);
      break;
    case 2:
      terrain.setMaterialKind(platform::TerrainMaterialKind::LegacySpecular);
      break;
    default:
      break;
  }
}

}  // namespace game
