#pragma once
// Forward declarations of the enemy AI, for headers that only pass these types around.

namespace platform {
struct NavBakeSettings;
struct NavGeometry;
struct NavPath;
class NavMesh;
class Navigation;
class NavAgent;
class NavMeshSurface;
struct EnemyKind;
class Enemy;
enum class EnemyState;
class SquadCaptain;
class SquadFollower;
class AiTargets;
}  // namespace platform
