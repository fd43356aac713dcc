#pragma once
// What the kit tests start from: a fresh engine at 60 frames a second, a floor, a player (capsule
// mover, body, health, hands with one rifle under its view) and targets of our own that take
// damage the way an enemy does, with a head sphere.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/combat/combat_events.hpp"
#include "platform/combat/damage.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/kit/hands.hpp"
#include "platform/kit/player_body.hpp"
#include "platform/kit/player_health.hpp"
#include "platform/kit/weapon.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/character_mover.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform::test {

inline constexpr float kPlayerRadius = 0.4f;
inline constexpr float kPlayerHeight = 1.8f;
inline constexpr float kEyeHeight = 0.7f;  // above the body's centre

// An enemy of our own: hit points, a death raised once on enemyDied, a body capsule and a
// head sphere 0.8 m above its centre.
class Target : public Damageable {
 public:
  float hp = 100.0f;
  int hits = 0;
  DamageInfo last;

  void takeDamage(const DamageInfo& hit) override {
    if (hp <= 0.0f)
      return;
    ++hits;
    last = hit;
    hp = std::max(0.0f, hp - hit.amount);
    if (hp <= 0.0f)
      engine().system<CombatEvents>().enemyDied.raise(Ref<SceneObject>(object()));
  }
  float health() const override { return hp; }
  float maxHealth() const override { return 100.0f; }
};

struct Player {
  SceneObject* root = nullptr;
  SceneObject* view = nullptr;
  PlayerBody* body = nullptr;
  PlayerHealth* health = nullptr;
  Hands* hands = nullptr;
  Weapon* rifle = nullptr;
};

class KitTest : public ::testing::Test {
 protected:
  Engine& engine() { return fresh_.engine; }
  Input& input() { return engine().system<Input>(); }
  CombatEvents& events() { return engine().system<CombatEvents>(); }

  SceneObject& object(const std::string& name, Vec3 at, SceneObject* parent = nullptr) {
    SceneObject& o = engine().createObject(name, parent);
    o.setPosition(at);
    return o;
  }
  SceneObject& box(const std::string& name, Vec3 at, Vec3 size) {
    SceneObject& o = object(name, at);
    o.addComponent<BoxCollider>(size);
    return o;
  }
  // A 60 m floor whose top is at y = 0.
  void floor() { box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(60.0f, 1.0f, 60.0f)); }

  // A player standing at `feet` (its capsule's bottom), facing +z.
  Player player(Vec3 feet = kVecZero) {
    Player p;
    p.root = &object("Player", feet + Vec3(0.0f, kPlayerHeight / 2.0f, 0.0f));
    p.root->setTag("Player");
    p.root->addComponent<CharacterMover>(kPlayerRadius, kPlayerHeight);
    p.health = &p.root->addComponent<PlayerHealth>();
    p.body = &p.root->addComponent<PlayerBody>();
    p.view = &object("View", p.root->position() + Vec3(0.0f, kEyeHeight, 0.0f), p.root);
    p.body->view = *p.view;
    p.hands = &p.view->addComponent<Hands>();
    SceneObject& gun = object("Rifle", p.view->position(), p.view);
    p.rifle = &gun.addComponent<Weapon>();
    p.rifle->spread = 0.0f;
    p.rifle->aim = *p.view;
    p.hands->equip(*p.rifle);
    return p;
  }

  // A target whose centre is at `at`, its head 0.8 m higher.
  Target& target(Vec3 at, const std::string& name = "Enemy") {
    SceneObject& o = object(name, at);
    o.addComponent<CapsuleCollider>(0.4f, 1.4f);
    Target& t = o.addComponent<Target>();
    SceneObject& head = object(name + "Head", at + Vec3(0.0f, 0.8f, 0.0f), &o);
    head.addComponent<SphereCollider>(0.2f);
    head.addComponent<HitBox>().zone = HitZone::Head;
    return t;
  }

  void frames(std::uint64_t n) { engine().runFrames(n); }
  // Runs frames covering `seconds` of game time.
  void run(double seconds) { engine().runFor(seconds); }

  FreshEngine fresh_;
};

}  // namespace platform::test
