#include "scenes/common/dialog_layer.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/process_context.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/control_group.hpp"

namespace scenes {

bool Dialog::isOpen() const {
  return object().activeInHierarchy() && platform::groupStateOf(object()).alpha > 0.0f;
}

void Dialog::onCreate() {
  auto& list = engine().context().get<DialogRegistry>().dialogs;
  // Dialogs of scenes gone read empty; they go as new ones come.
  std::erase_if(list, [](const platform::Ref<Dialog>& d) { return !d; });
  list.emplace_back(*this);
}

void Dialog::onEnable() {
  refreshLayers(engine());
}

void Dialog::onDisable() {
  refreshLayers(engine());
}

void refreshLayers(platform::Engine& engine) {
  auto& layers = engine.context().get<DialogRegistry>().layers;
  std::erase_if(layers, [](const platform::Ref<HudLayer>& l) { return !l; });
  for (const platform::Ref<HudLayer>& layer : layers)
    layer->apply();
}

bool anyDialogOpen(platform::Engine& engine, bool forBalance) {
  for (const platform::Ref<Dialog>& d : engine.context().get<DialogRegistry>().dialogs) {
    if (d && d->isOpen() && !(forBalance && d->showsBalance))
      return true;
  }
  return false;
}

void HudLayer::onCreate() {
  // A group of its own: the game's own group on the same branch (the display's, which the intro
  // and the controls use) stays the game's.
  group_ = object().addComponent<platform::ControlGroup>();
  engine().context().get<DialogRegistry>().layers.emplace_back(*this);
  apply();
}

void HudLayer::onLateUpdate() {
  apply();
}

void HudLayer::apply() {
  const bool hide = anyDialogOpen(engine(), balance);
  if (hide == hidden_ || !group_)
    return;
  hidden_ = hide;
  group_->setAlpha(hide ? 0.0f : 1.0f);
  group_->setTouchable(!hide);
  group_->setOperable(!hide);
}

}  // namespace scenes
