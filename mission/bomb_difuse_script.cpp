/*
 * Turns the player's time inside the trigger into progress on a bar that belongs to the spawner.
 * Progress is kept only in the bar's fill amount, so hiding the bar also resets it. Once the bar
 * is full, defuse() counts the bomb and destroys it.
 */
#include "mission/bomb_difuse_script.hpp"

#include "mission/enemy_spawner.hpp"
#include "mission/game_manager.hpp"
#include "mission/tags.hpp"
#include "platform/engine/contact.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/minimap/minimap.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/ui/image.hpp"

namespace game {

// Looked up afresh at each contact; null means the error has been logged and the caller has only
// to stop.
platform::Image* BombDifuseScript::bar() {
  EnemySpawner* spawner = EnemySpawner::Instance();
  platform::SceneObject* holder = spawner ? spawner->BombImage.get() : nullptr;
  platform::Image* image = holder ? holder->getComponent<platform::Image>() : nullptr;
  if (image == nullptr) {
    log().error("The spawner has no BombImage bar; the bomb cannot be defused");
    return nullptr;
  }
  FillImageBar = *image;
  return image;
}

// The panel is the bar's parent, and the fill is cleared even when there is none, so the next bomb
// starts at 0.
void BombDifuseScript::hideBar(platform::Image& image) {
  if (platform::SceneObject* panel = image.object().parent())
    panel->setActive(false);
  image.setFillAmount(0.0f);
}

void BombDifuseScript::onTriggerStay(const platform::Contact& other) {
  if (defused_ || other.tag != kPlayerTag)
    return;
  platform::Image* image = bar();
  if (image == nullptr)
    return;
  if (platform::SceneObject* panel = image->object().parent())
    panel->setActive(true);
  image->setFillAmount(image->fillAmount() + kFillPerStep);
  // A hundred hundredths add up to a hair under 1 in floats; that hair still counts as full.
  if (image->fillAmount() >= 1.0f - kFillPerStep / 2.0f)
    defuse(*image);
}

void BombDifuseScript::defuse(platform::Image& image) {
  // Set before all else, so contacts that still arrive for this bomb neither count it twice nor
  // touch the shared bar.
  defused_ = true;
  if (auto* box = object().getComponent<platform::BoxCollider>())
    box->setEnabled(false);
  if (GameManager* mission = GameManager::Instance()) {
    mission->BombCount += 1;
    mission->ShowBOmbs();
  } else {
    log().error("No mission manager is registered; the defused bomb is not counted");
  }
  engine().system<platform::Minimap>().removeMarkers(object());
  hideBar(image);
  // Last, since the steps above still use the object. A spawned bomb is a child of the spawner, so
  // ChildCounter can report a win only once it is gone.
  object().destroy();
}

void BombDifuseScript::onTriggerExit(const platform::Contact& other) {
  if (defused_ || other.tag != kPlayerTag)
    return;
  if (platform::Image* image = bar())
    hideBar(*image);
}

}  // namespace game
