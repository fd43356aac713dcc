/*
 * Puts one line of text on a panel in a fixed order: activate the panel, find its first child, set
 * the text, start the typewriter. A missing piece stops the sequence with an error quoting the
 * text, and the steps already done are not undone.
 */
#include "cinematics/message_panel.hpp"

#include "cinematics/auto_type2.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace game {

void showRuntimeMessage(const platform::Component& owner,
                        const platform::Ref<platform::SceneObject>& panel,
                        const std::string& text) {
  const std::string notShown = "; \"" + text + "\" is not shown";
  if (!panel) {
    owner.log().error(owner.typeName() + ".RuntimeInst is not set" + notShown);
    return;
  }
  // Comes before the child is looked up, so a panel without a child or text widget still ends up
  // active.
  panel->setActive(true);
  platform::SceneObject* line = panel->child(0);
  if (line == nullptr) {
    owner.log().error("Message panel '" + panel->name() + "' has no first child" + notShown);
    return;
  }
  auto* widget = line->getComponent<platform::Text>();
  if (widget == nullptr) {
    owner.log().error("'" + line->name() + "' of the message panel has no text widget" + notShown);
    return;
  }
  // PrintMessage is handed no text, so the widget gets the new line before that call.
  widget->setText(text);
  if (auto* typewriter = line->getComponent<AutoType2>())
    typewriter->PrintMessage();
  else
    owner.log().error("'" + line->name() + "' of the message panel has no typewriter; \"" + text +
                      "\" is shown whole");
}

}  // namespace game
