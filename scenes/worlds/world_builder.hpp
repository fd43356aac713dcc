#pragma once
// Builds a battlefield from its layout: a terrain heightfield with a flat fighting ground ringed
// by hills, buildings, cover, trees, a fence ring and invisible walls at the map's edge, all
// low-poly primitives with colliders for the physics and the navigation mesh, and the sun.

#include "scenes/worlds/world_layout.hpp"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace scenes {

// Half the side of the square map, metres; the terrain spans [-kWorldHalfSize, kWorldHalfSize].
inline constexpr float kWorldHalfSize = 64.0f;
// Inside this radius the ground is flat (height 0), so every gameplay point stands on level
// ground and the navigation mesh is one piece.
inline constexpr float kFlatRadius = 42.0f;
// No prop stands closer than this to a gameplay point (spawn, bomb, health, start).
inline constexpr float kPointClearance = 3.0f;

// The ground height at world (x, z) of a world built from `layout`.
float worldGroundHeight(const WorldLayout& layout, float x, float z);

// Builds the world into the scene being built; returns its root ("World").
platform::SceneObject& buildWorld(platform::Engine& engine, const WorldLayout& layout);

// Registers the five environment scenes (loaded additively on top of the gameplay scene) at
// build indices firstBuildIndex ... firstBuildIndex + 4.
void registerWorlds(platform::Engine& engine, int firstBuildIndex);

}  // namespace scenes
