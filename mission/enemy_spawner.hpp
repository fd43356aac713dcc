#pragma once
// Populates a mission: the level's enemies one at a time at a fixed interval, each from a random
// template of the mode at a random point of the mode, never twice in a row at a point of the same
// name; in the bomb mode also the level's bombs, the same way. Everything it makes becomes a
// child of its own object, which the win check (ChildCounter) watches.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "mission/eneimes_group.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/template.hpp"

namespace game {

class EnemySpawner : public platform::Component {
 public:
  // The registered spawner: the one created last.
  static EnemySpawner* Instance();

  std::vector<platform::Template> BombTemplates;
  int noOfEnemies = 0;
  int NumOfBombsInLevel = 0;
  platform::Ref<platform::SceneObject> spawnPoint;
  platform::Ref<platform::SceneObject> CurEnemy;
  platform::Ref<platform::SceneObject> CurretBomb;
  // The previous enemy point; the scene sets the first one.
  platform::Ref<platform::SceneObject> tempPoint;
  int i = 0;          // enemies spawned so far
  int j = 0;          // bombs placed so far
  int spawnTime = 3;  // seconds between two spawns
  platform::Ref<platform::SceneObject> BombSpawnPoint;
  std::vector<platform::Ref<platform::SceneObject>> BombInstatitePointArray;
  // The previous bomb point; the scene sets the first one.
  platform::Ref<platform::SceneObject> TemPointForBombObj;
  platform::Ref<platform::SceneObject> BombImage;  // the defusal progress image
  // By mode number - 1.
  std::vector<EneimesGroup> eneimesGroupClass;

  // Sets the level's counts and the interval; runs once per scene.
  void AssignEnemiesQty();
  bool quantitiesAssigned() const { return assigned_; }
  void SpawnEnemy();
  void BombSpawnFunction();
  // The next point, or null (after an error line) when the mode has none to offer.
  platform::SceneObject* getSPawnPoint();
  platform::SceneObject* BombInstantiatePoint();
  void ChildCounterActivation();

  const platform::OperationTable& operations() const override;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  // Draws a point of `points` named differently from `previous`. When every point shares that
  // name it takes one of them anyway, after an error line, rather than draw for ever; null when
  // the list holds no point at all.
  platform::SceneObject* drawPoint(const std::vector<platform::Ref<platform::SceneObject>>& points,
                                   const platform::Ref<platform::SceneObject>& previous,
                                   const std::string& listName);
  const platform::Template* drawTemplate(const std::vector<platform::Template>& templates,
                                         const std::string& listName);
  EneimesGroup* groupOf(int mode);
  // Each fault in the scene's data is reported once, not at every spawn.
  void reportOnce(const std::string& line);

  bool assigned_ = false;
  std::set<std::string> reported_;
};

}  // namespace game
