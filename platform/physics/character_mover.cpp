#include "platform/physics/character_mover.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/scene_object.hpp"
#include "platform/physics/internal/bullet_world.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/shape_builder.hpp"

namespace platform {

namespace {
// Gap the mover keeps to what it stops against, so the next cast does not start in contact.
constexpr float kSkin = 0.01f;
// Walls met within one call: enough for a corner and a floor.
constexpr int kMaxSlides = 4;
// Walls it may be pushed out of before it moves.
constexpr int kMaxPushes = 4;
constexpr float kMinMove = 1e-5f;
// Ground this close below the capsule still counts as standing on it, so small downward
// moves under gravity do not make the flag flicker.
constexpr float kGroundProbe = 0.05f;
// How far past an edge, and from how high, the mover looks for the top it stands on.
constexpr float kEdgeInset = 0.02f;
constexpr float kEdgeProbe = 0.05f;
}  // namespace

// One way of making a move: straight, or lifted by the step offset first.
struct CharacterMover::Attempt {
  Vec3 end{0.0f};
  bool grounded = false;
  float groundY = 0.0f;  // height of the point it stands on, when grounded
  bool blocked = false;  // the horizontal part ran into something too steep to walk on
};

void CharacterMover::setRadius(float radius) {
  radius_ = std::abs(radius);
  shapeChanged();
}

void CharacterMover::setHeight(float height) {
  height_ = std::abs(height);
  shapeChanged();
}

void CharacterMover::setStepOffset(float height) {
  stepOffset_ = std::max(height, 0.0f);
}

void CharacterMover::setSlopeLimit(float degrees) {
  slopeLimit_ = std::clamp(degrees, 0.0f, 90.0f);
}

float CharacterMover::walkableY() const {
  return std::cos(glm::radians(slopeLimit_));
}

void CharacterMover::describeShape(ShapeBuilder& out, Vec3 /*scale*/) const {
  out.capsule(radius_, std::max(height_, 2.0f * radius_));
}

void CharacterMover::move(Vec3 delta) {
  detail::ColliderEntry* self = entry();
  if (!self || !world())
    return;
  detail::BulletWorld& w = world()->bullet();
  w.syncFromScene();

  const Vec3 start = depenetrate(object().position() + center());
  Attempt result = attempt(start, delta, 0.0f);
  // A mover on the ground that walked into something tries stepping up onto it, and keeps the
  // step if it gets further and stands on something no higher than the step offset.
  const Vec3 horizontal(delta.x, 0.0f, delta.z);
  if (result.blocked && grounded_ && stepOffset_ > 0.0f && glm::length(horizontal) > kMinMove) {
    const Attempt stepped = attempt(start, delta, stepOffset_);
    const auto progress = [&](const Attempt& a) {
      return glm::dot(Vec3(a.end.x - start.x, 0.0f, a.end.z - start.z), horizontal);
    };
    const float feet = start.y - std::max(height_, 2.0f * radius_) * 0.5f;
    if (stepped.grounded && stepped.groundY <= feet + stepOffset_ + kSkin &&
        progress(stepped) > progress(result) + kMinMove) {
      result = stepped;
    }
  }

  grounded_ = result.grounded;
  object().setPosition(result.end - center());
  w.place(*self);
}

CharacterMover::Attempt CharacterMover::attempt(Vec3 start, Vec3 delta, float lift) const {
  detail::BulletWorld& w = world()->bullet();
  Attempt a;
  Vec3 p = start;
  float lifted = 0.0f;
  if (lift > 0.0f) {
    const auto ceiling = w.sweep(*entry(), p, p + kVecUp * lift);
    lifted = ceiling ? std::max(ceiling->fraction * lift - kSkin, 0.0f) : lift;
    p.y += lifted;
  }
  p = slide(p, Vec3(delta.x, 0.0f, delta.z), false, a);
  // Down again by what the lift added, so a step that finds no ledge ends where it began.
  p = slide(p, Vec3(0.0f, delta.y - lifted, 0.0f), true, a);
  if (!a.grounded && delta.y <= 0.0f) {
    if (const auto hit = w.sweep(*entry(), p, p - kVecUp * kGroundProbe);
        hit && standsOn(hit->point, hit->normal)) {
      a.grounded = true;
      a.groundY = hit->point.y;
    }
  }
  a.end = p;
  return a;
}

Vec3 CharacterMover::slide(Vec3 from, Vec3 motion, bool vertical, Attempt& a) const {
  detail::BulletWorld& w = world()->bullet();
  const float walkable = walkableY();
  Vec3 p = from;
  Vec3 remaining = motion;
  Vec3 planes[kMaxSlides];
  int planeCount = 0;
  for (int i = 0; i < kMaxSlides; ++i) {
    const float len = glm::length(remaining);
    if (len < kMinMove)
      break;
    const Vec3 dir = remaining / len;
    const auto hit = w.sweep(*entry(), p, p + remaining);
    if (!hit) {
      p += remaining;
      break;
    }
    // Stop a little short along the way we came; what is left slides along the surface.
    const float travel = std::max(hit->fraction * len - kSkin, 0.0f);
    p += dir * travel;
    Vec3 n = hit->normal;
    // Falling, an edge of walkable ground holds the mover up; walking, only the surface's own
    // slope counts, or rolling over edges would climb ledges higher than the step offset.
    const bool ground = vertical ? standsOn(hit->point, n) : n.y >= walkable;
    if (ground) {
      a.grounded = true;
      a.groundY = hit->point.y;
    }
    // Landing on walkable ground ends a fall; sliding down a gentle slope would make a mover
    // that stands still creep downhill.
    if (vertical && ground && motion.y < 0.0f)
      break;
    if (!vertical && !ground) {
      a.blocked = true;
      // A steep surface is a wall to horizontal motion: slide along it, never up it.
      n.y = 0.0f;
      const float flat = glm::length(n);
      if (flat < 1e-4f)
        break;
      n /= flat;
    }
    Vec3 rest = remaining - dir * travel;
    if (!vertical && ground) {
      // Up a walkable slope at the same pace over the ground: rise with it, keep the rest.
      rest.y = -(rest.x * n.x + rest.z * n.z) / n.y;
    } else {
      rest -= n * glm::dot(rest, n);
    }
    // In a corner the slide along one wall runs into the other: follow the crease instead.
    for (int j = 0; j < planeCount; ++j) {
      if (glm::dot(rest, planes[j]) >= -1e-6f)
        continue;
      const Vec3 crease = glm::cross(planes[j], n);
      const float cl = glm::length(crease);
      rest = cl < 1e-4f ? kVecZero : crease / cl * glm::dot(rest, crease / cl);
      break;
    }
    planes[planeCount++] = n;
    remaining = rest;
    // Sliding never turns a move back on itself.
    if (glm::dot(remaining, motion) <= 0.0f)
      break;
  }
  return p;
}

Vec3 CharacterMover::depenetrate(Vec3 center) const {
  // A mover placed inside a wall, or a wall moved onto it, is pushed out before it moves.
  detail::BulletWorld& w = world()->bullet();
  for (int i = 0; i < kMaxPushes; ++i) {
    const auto push = w.deepestPush(*entry(), center);
    if (!push)
      break;
    center += *push;
  }
  return center;
}

bool CharacterMover::standsOn(Vec3 point, Vec3 normal) const {
  const float walkable = walkableY();
  if (normal.y >= walkable)
    return true;
  if (normal.y <= 0.0f)
    return false;
  // The round bottom resting on an edge meets it at a slant; what counts is the top beyond it.
  Vec3 flat(normal.x, 0.0f, normal.z);
  flat = glm::normalize(flat);
  const Vec3 from = point - flat * kEdgeInset + kVecUp * kEdgeProbe;
  const auto top =
      world()->bullet().surfaceNormal(*entry(), from, from - kVecUp * (2.0f * kEdgeProbe));
  return top && top->y >= walkable;
}

}  // namespace platform
