#pragma once
// Forward declarations of the physics layer, for headers that only pass these types around.

namespace platform {
class PhysicsWorld;
class Collider;
class BoxCollider;
class SphereCollider;
class CapsuleCollider;
class PlaneCollider;
class HeightfieldCollider;
class RigidBody;
class CharacterMover;
class ShapeBuilder;
struct RaycastHit;
struct RaycastFilter;
enum class ForceMode;
}  // namespace platform
