#include "scenes/worlds/squad_muster.hpp"

#include <vector>

#include "mission/enemy_spawner.hpp"
#include "mission/squad_member_setter.hpp"
#include "platform/ai/enemy.hpp"
#include "platform/ai/squad.hpp"
#include "platform/engine/scene_object.hpp"

namespace scenes {

void SquadMuster::onUpdate() {
  if (mustered_)
    return;
  // A battlefield opened without a mission has no spawner: there is nobody to muster.
  game::EnemySpawner* spawner = game::EnemySpawner::Instance();
  if (spawner == nullptr || !post || !setter)
    return;
  // The spawner's children in the order they came out; the intro keeps them hidden until the
  // landing, and the fallen do not count.
  const platform::SceneObject& field = spawner->object();
  if (!field.activeInHierarchy() || static_cast<int>(field.childCount()) < size)
    return;
  std::vector<platform::SceneObject*> standing;
  for (platform::SceneObject* soldier : field.children()) {
    if (!soldier->activeInHierarchy())
      continue;
    const auto* enemy = soldier->getComponent<platform::Enemy>();
    if (enemy != nullptr && enemy->alive() &&
        soldier->getComponent<platform::SquadCaptain>() != nullptr &&
        soldier->getComponent<platform::SquadFollower>() != nullptr)
      standing.push_back(soldier);
  }
  if (static_cast<int>(standing.size()) < size || size < 1)
    return;
  setter->captain = *standing.front()->getComponent<platform::SquadCaptain>();
  setter->squadMembers.clear();
  for (int k = 1; k < size; ++k)
    setter->squadMembers.emplace_back(
        *standing[static_cast<std::size_t>(k)]->getComponent<platform::SquadFollower>());
  mustered_ = true;
  post->setActive(true);
  setEnabled(false);
}

}  // namespace scenes
