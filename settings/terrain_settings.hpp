#pragma once
// How the saved terrain choices map onto a terrain: shadows, trees and foliage, the wind (the
// terrain's first child object), the detail and base-map resolutions and the material. The level
// controller applies them when a gameplay scene starts; the panel only stores them.

#include "core/fwd.hpp"
#include "platform/graphics/fwd.hpp"

namespace game {

// Detail resolutions by saved index (8 per patch for both), base-map resolutions by saved index.
inline constexpr int kDetailResolutions[] = {512, 1024};
inline constexpr int kDetailResolutionPerPatch = 8;
inline constexpr int kBaseMapResolutions[] = {512, 1024};

// An index with no entry leaves that property as it is.
void applyTerrainSettings(platform::Terrain& terrain, const Nyx_SaveData& record);

}  // namespace game
