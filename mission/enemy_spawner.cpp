/*
 * Fills a mission with enemies and bombs through two self-scheduling chains. Each call of
 * SpawnEnemy() or BombSpawnFunction() makes one object, counts it and schedules the next call,
 * until the level's quantity is reached or the scene data offers no point or template.
 * AssignEnemiesQty() has to run before either chain starts, because the quantities default to 0
 * and a chain that finds nothing to do does not schedule itself again.
 */
#include "mission/enemy_spawner.hpp"

#include "core/game_modes.hpp"
#include "core/preferences.hpp"
#include "mission/child_counter.hpp"
#include "mission/game_manager.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/shared_instance.hpp"

namespace game {

namespace {

constexpr int kBombMode = 3;
// The long-run level of the preference "Level": many enemies, slowly, and no bombs.
constexpr int kEndlessLevel = 10;
constexpr int kEndlessEnemies = 200;
constexpr int kEndlessSpawnSeconds = 8;
constexpr int kSpawnSeconds = 3;

// An unset point yields an empty name instead of a null access.
std::string nameOf(const platform::Ref<platform::SceneObject>& point) {
  return point ? point->name() : std::string();
}

}  // namespace

EnemySpawner* EnemySpawner::Instance() {
  return platform::SharedInstance<EnemySpawner>::get();
}

const platform::OperationTable& EnemySpawner::operations() const {
  // Built on the first call and shared by all spawners from then on.
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("AssignEnemiesQty", &EnemySpawner::AssignEnemiesQty)
        .add("SpawnEnemy", &EnemySpawner::SpawnEnemy)
        .add("BombSpawnFunction", &EnemySpawner::BombSpawnFunction)
        .add("ChildCounterActivation", &EnemySpawner::ChildCounterActivation);
    return t;
  }();
  return table;
}

void EnemySpawner::onCreate() {
  platform::SharedInstance<EnemySpawner>::set(*this);
}

void EnemySpawner::onStart() {
  // The mission manager may have assigned them already, before its first bomb.
  if (!assigned_)
    AssignEnemiesQty();
}

// The whole text is the key, so the same fault in another mode or list still gets its own line.
void EnemySpawner::reportOnce(const std::string& line) {
  if (reported_.insert(line).second)
    log().error(line);
}

void EnemySpawner::AssignEnemiesQty() {
  assigned_ = true;
  // The endless level takes its numbers from constants and returns before the level row is read;
  // the bomb quantity and both counters keep the values they had.
  if (Preferences::Instance()->Level() == kEndlessLevel) {
    noOfEnemies = kEndlessEnemies;
    spawnTime = kEndlessSpawnSeconds;
    return;
  }
  levelDetails row;
  if (GameManager* mission = GameManager::Instance())
    row = mission->currentLevelDetails();
  else
    log().error("No mission manager is registered; the spawner has nothing to spawn");
  noOfEnemies = row.noOfEnemies;
  // In other modes the bomb quantity is left as it was.
  if (modeNumber() == kBombMode)
    NumOfBombsInLevel = row.noOfBombs;
  i = 0;
  j = 0;
  spawnTime = kSpawnSeconds;
}

// Modes count from 1 and the list from 0, so mode 3 uses entry 2. The pointer leads into
// eneimesGroupClass and is good only while that list is not resized.
EneimesGroup* EnemySpawner::groupOf(int mode) {
  if (mode < 1 || mode > static_cast<int>(eneimesGroupClass.size())) {
    reportOnce("EnemySpawner.eneimesGroupClass has no group for mode " + std::to_string(mode) +
               "; no enemy is spawned");
    return nullptr;
  }
  return &eneimesGroupClass[static_cast<std::size_t>(mode - 1)];
}

platform::SceneObject* EnemySpawner::drawPoint(
    const std::vector<platform::Ref<platform::SceneObject>>& points,
    const platform::Ref<platform::SceneObject>& previous, const std::string& listName) {
  // Unset entries are dropped first, so they can neither be drawn nor count as a choice.
  std::vector<platform::SceneObject*> live;
  for (const auto& point : points) {
    if (point)
      live.push_back(point.get());
  }
  if (live.empty()) {
    reportOnce(listName + " holds no point; nothing is placed");
    return nullptr;
  }
  const std::string previousName = nameOf(previous);
  std::vector<platform::SceneObject*> others;
  // With points A, B and B and a previous point B, only A remains; without a previous point all
  // three do.
  for (platform::SceneObject* point : live) {
    if (!previous || point->name() != previousName)
      others.push_back(point);
  }
  // Drawing among the differently named points is the same as drawing again until the name
  // differs, without the endless loop when no such point exists.
  if (others.empty()) {
    reportOnce(listName + " holds no point named other than '" + previousName +
               "'; placing there again");
    others = live;
  }
  // The upper bound of range() is exclusive, so the index stays within the list, which is not
  // empty at this point.
  return others[static_cast<std::size_t>(random().range(0, static_cast<int>(others.size())))];
}

// Unlike points, the same template may come up twice in a row. The result points into the caller's
// list.
const platform::Template* EnemySpawner::drawTemplate(
    const std::vector<platform::Template>& templates, const std::string& listName) {
  if (templates.empty()) {
    reportOnce(listName + " holds no template; nothing is placed");
    return nullptr;
  }
  return &templates[static_cast<std::size_t>(
      random().range(0, static_cast<int>(templates.size())))];
}

platform::SceneObject* EnemySpawner::getSPawnPoint() {
  const int mode = modeNumber();
  EneimesGroup* group = groupOf(mode);
  if (group == nullptr)
    return nullptr;
  platform::SceneObject* point =
      drawPoint(group->EnemiesInstantiateObjPoint, tempPoint,
                "EnemySpawner.eneimesGroupClass[" + std::to_string(mode - 1) +
                    "].EnemiesInstantiateObjPoint");
  // Remembered only after a successful draw, so a failed one leaves the previous point in force
  // for the next comparison.
  if (point != nullptr) {
    spawnPoint = point;
    tempPoint = point;
  }
  return point;
}

// With 3 enemies and an interval of 3 seconds, enemies come 0, 3 and 6 seconds after the first
// call; the call at 9 seconds finds i at 3 and ends the chain. A second outside call would start a
// parallel chain that shares the same count.
void EnemySpawner::SpawnEnemy() {
  if (i >= noOfEnemies)
    return;
  const int mode = modeNumber();
  if (mode < 1 || mode > 5)
    return;
  EneimesGroup* group = groupOf(mode);
  if (group == nullptr)
    return;
  // A mode without points or templates ends its spawning here: nothing is made and nothing is
  // scheduled, so the mission goes on with what it has. The point is drawn before the template,
  // so a seeded run draws in the game's own order.
  platform::SceneObject* point = getSPawnPoint();
  if (point == nullptr)
    return;
  const platform::Template* enemy = drawTemplate(
      group->EnemesTemplateObjects,
      "EnemySpawner.eneimesGroupClass[" + std::to_string(mode - 1) + "].EnemesTemplateObjects");
  if (enemy == nullptr)
    return;
  // Made as a child of this object, which is how ChildCounter knows that the enemy is still there.
  CurEnemy = engine().instantiate(*enemy, point->position(), point->rotation(), &object());
  i += 1;
  schedule(&EnemySpawner::SpawnEnemy, spawnTime);
}

platform::SceneObject* EnemySpawner::BombInstantiatePoint() {
  platform::SceneObject* point = drawPoint(BombInstatitePointArray, TemPointForBombObj,
                                           "EnemySpawner.BombInstatitePointArray");
  if (point != nullptr) {
    BombSpawnPoint = point;
    TemPointForBombObj = point;
  }
  return point;
}

// Can be called in any mode, since it checks the mode itself and does nothing outside the bomb
// mode.
void EnemySpawner::BombSpawnFunction() {
  if (j >= NumOfBombsInLevel || modeNumber() != kBombMode)
    return;
  // The point first, then the template, as for enemies.
  platform::SceneObject* point = BombInstantiatePoint();
  if (point == nullptr)
    return;
  const platform::Template* bomb = drawTemplate(BombTemplates, "EnemySpawner.BombTemplates");
  if (bomb == nullptr)
    return;
  CurretBomb = engine().instantiate(*bomb, point->position(), point->rotation(), &object());
  j += 1;
  schedule(&EnemySpawner::BombSpawnFunction, spawnTime);
}

// Must wait until something has been spawned: a spawner without children counts as a won mission
// in the first frame the counter runs.
void EnemySpawner::ChildCounterActivation() {
  if (auto* counter = object().getComponent<ChildCounter>())
    counter->setEnabled(true);
  else
    log().error("The spawner's object '" + object().name() +
                "' has no ChildCounter; the mission "
                "cannot be won");
}

}  // namespace game
