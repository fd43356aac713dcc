#include "menus/nyx_level_selection.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/process_context.hpp"

namespace game {

namespace {

struct LevelSelectionStatics {
  int ModeNum = 0;
};

}  // namespace

int& Nyx_LevelSelection::ModeNum() {
  return platform::Engine::current().context().get<LevelSelectionStatics>().ModeNum;
}

}  // namespace game
