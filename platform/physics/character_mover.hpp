#pragma once
// An upright capsule that game code walks around the level with move(): it slides along walls
// and floors instead of passing through them, climbs low steps and walkable slopes, and knows
// whether it stands on the ground. Used for the player and the enemies.
//
// The mover is itself a collider: triggers see it, rays hit it and other movers bump into it.
// Its capsule stays upright and sized in world units whatever its object's rotation and scale.
// It is kinematic: only move() and game code's own placement move it, and the world never
// pushes it.

#include "platform/physics/collider.hpp"

namespace platform {

class CharacterMover final : public Collider {
 public:
  CharacterMover() = default;
  CharacterMover(float radius, float height) {
    setRadius(radius);
    setHeight(height);
  }

  float radius() const { return radius_; }
  void setRadius(float radius);
  // End to end, caps included; never less than the diameter.
  float height() const { return height_; }
  void setHeight(float height);
  // Ledges up to this high are climbed by walking into them.
  float stepOffset() const { return stepOffset_; }
  void setStepOffset(float height);
  // Steepest ground, in degrees, that the mover stands on and walks up; steeper is a wall.
  float slopeLimit() const { return slopeLimit_; }
  void setSlopeLimit(float degrees);

  // Moves the object by `delta`, sliding along whatever solid collider is in the way. Gravity is
  // game code's business: pass it in delta. Does nothing while the mover is disabled or its
  // object inactive.
  void move(Vec3 delta);
  // Whether the last move ended standing on walkable ground.
  bool isGrounded() const { return grounded_; }

 private:
  struct Attempt;
  Attempt attempt(Vec3 start, Vec3 delta, float lift) const;
  Vec3 slide(Vec3 from, Vec3 motion, bool vertical, Attempt& a) const;
  Vec3 depenetrate(Vec3 center) const;
  bool standsOn(Vec3 point, Vec3 normal) const;
  float walkableY() const;

  void describeShape(ShapeBuilder& out, Vec3 scale) const override;

  float radius_ = 0.5f;
  float height_ = 2.0f;
  float stepOffset_ = 0.3f;
  float slopeLimit_ = 45.0f;
  bool grounded_ = false;
};

}  // namespace platform
