#pragma once
// The standard enemy soldier's object tree, for scene templates: the Enemy, its NavAgent and its
// soldier figure in the enemy's uniform on the root (origin at the feet), a capsule the player's
// shots hit, a "Head" sphere that counts as the head zone, and an inactive "Body" child left
// behind at the death.

#include <string>

#include "platform/ai/enemy_kind.hpp"
#include "platform/engine/template.hpp"

namespace platform {

class Enemy;
class SceneObject;

Enemy& buildEnemyParts(SceneObject& root, const EnemyKind& kind = {});
// A template whose objects are named `name` and built by buildEnemyParts.
Template enemyTemplate(std::string name, EnemyKind kind = {});

}  // namespace platform
