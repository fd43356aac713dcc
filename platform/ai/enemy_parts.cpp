/*
 * Assembles an enemy on the given root: walker, colliders, hidden body and figure first, then the
 * Enemy, which receives its kind and a reference to the body. The template runs this same builder
 * for its objects.
 */
#include "platform/ai/enemy_parts.hpp"

#include <utility>

#include "platform/ai/enemy.hpp"
#include "platform/ai/nav_agent.hpp"
#include "platform/combat/damage.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/figure_pose.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace platform {

namespace {
constexpr float kRadius = 0.35f;
constexpr float kHeight = 1.8f;
constexpr float kHeadRadius = 0.15f;
}  // namespace

Enemy& buildEnemyParts(SceneObject& root, const EnemyKind& kind) {
  auto& agent = root.addComponent<NavAgent>();
  agent.radius = kRadius;
  agent.height = kHeight;
  agent.setSpeed(kind.walkSpeed);
  // The trunk, up to the shoulders; the head sits on top of it.
  auto& trunk = root.addComponent<CapsuleCollider>(kRadius, kHeight - 2.0f * kHeadRadius);
  // The trunk is 1.8 - 2 * 0.15 = 1.5 m high, so centring it at 0.75 puts its foot at the origin;
  // the head sphere, centred at 1.65, fills 1.5 to 1.8.
  trunk.setCenter(Vec3(0.0f, (kHeight - 2.0f * kHeadRadius) * 0.5f, 0.0f));
  SceneObject& head = root.createChild("Head");
  head.setLocalPosition(Vec3(0.0f, kHeight - kHeadRadius, 0.0f));
  head.addComponent<SphereCollider>(kHeadRadius);
  head.addComponent<HitBox>().zone = HitZone::Head;
  SceneObject& body = root.createChild("Body");
  body.setActive(false);
  root.addComponent<FigurePose>(FigureUniform::Enemy);
  auto& enemy = root.addComponent<Enemy>();
  enemy.kind = kind;
  enemy.body = Ref<SceneObject>(body);
  return enemy;
}

Template enemyTemplate(std::string name, EnemyKind kind) {
  // The lambda owns its copy of the kind, so the template can outlive the caller's argument.
  return Template{std::move(name),
                  [kind = std::move(kind)](SceneObject& root) { buildEnemyParts(root, kind); }};
}

}  // namespace platform
