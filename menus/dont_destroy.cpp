/*
 * Marks its object as kept when onStart runs, not at creation.
 */
#include "menus/dont_destroy.hpp"

#include "platform/engine/scene_object.hpp"

namespace game {

void DontDestroy::onStart() {
  object().keepAcrossLoads();
}

}  // namespace game
