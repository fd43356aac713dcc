/*
 * Lets a button open a scene without code of its own: its text argument arrives in OpenScene and
 * starts the fade.
 */
#include "scenes/menus/scene_link.hpp"

#include "menus/screen_services.hpp"

namespace scenes {

const platform::OperationTable& SceneLink::operations() const {
  static const platform::OperationTable table =
      platform::OperationTable().add("OpenScene", &SceneLink::OpenScene);
  return table;
}

void SceneLink::OpenScene(const std::string& sceneName) {
  game::fadeToScene(*this, sceneName);
}

}  // namespace scenes
