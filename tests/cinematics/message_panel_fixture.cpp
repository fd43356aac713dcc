/*
 * Builds a small canvas tree for the cinematics tests and hands back references to its parts. The
 * builder wires text, sound source and typewriter onto one line object, and the query methods
 * later read the state through those references. An unset reference gives a plain fallback value.
 */
#include "tests/cinematics/message_panel_fixture.hpp"

#include <memory>

#include "cinematics/auto_type2.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"

namespace game::test {

bool MessagePanel::shown() const {
  return panel && panel->activeInHierarchy();
}

std::string MessagePanel::shownText() const {
  return text ? text->text() : "<no text>";
}

std::size_t MessagePanel::ticks() const {
  // Counts voices held now, not a running total, so it falls back to 0 when the panel hides.
  return sound ? sound->voiceCount() : 0;
}

MessagePanel buildMessagePanel(platform::Engine& engine, const MessagePanelSetup& setup) {
  MessagePanel handles;
  platform::SceneObject& canvas = engine.createObject("MessageCanvas");
  canvas.addComponent<platform::Canvas>();
  platform::SceneObject& panel = canvas.createChild("RuntimeInst");
  handles.panel = panel;
  platform::SceneObject& line = panel.createChild("Line");
  auto& text = line.addComponent<platform::Text>();
  text.setText(setup.initialText);
  handles.text = text;
  auto& source = line.addComponent<platform::SoundSource>();
  source.setPlayOnAwake(false);
  handles.sound = source;
  auto& typewriter = line.addComponent<AutoType2>();
  typewriter.letterPause = setup.letterPause;
  if (setup.withSound)
    typewriter.sound =
        std::make_shared<const platform::AudioClip>(platform::AudioClip::silent("tick", 600.0));
  handles.typewriter = typewriter;
  // Comes last, so the tree is complete before the panel takes its starting state.
  panel.setActive(setup.shownAtStart);
  return handles;
}

}  // namespace game::test
