// The two demonstration cameras, which only switch to each other's scene.
#include <string>

#include "core/scenes.hpp"
#include "menus/main_cam_scene1.hpp"
#include "menus/main_cam_scene2.hpp"
#include "menus/screen_services.hpp"

namespace game {

const platform::OperationTable& MainCamScene1::operations() const {
  // Built once, on the first call; the returned reference stays valid because the table is static.
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    // The string is the name under which the method can be bound, so it must stay in step with the
    // bindings that use it.
    t.add("OpenScene2Button", &MainCamScene1::OpenScene2Button);
    return t;
  }();
  return table;
}

void MainCamScene1::OpenScene2Button() {
  // The scene name is copied into a std::string to suit the parameter.
  fadeToScene(*this, std::string(kDemoScene2));
}

const platform::OperationTable& MainCamScene2::operations() const {
  static const platform::OperationTable table = [] {
    platform::OperationTable t;
    t.add("OpenScene1Button", &MainCamScene2::OpenScene1Button);
    return t;
  }();
  return table;
}

void MainCamScene2::OpenScene1Button() {
  fadeToScene(*this, std::string(kDemoScene1));
}

}  // namespace game
