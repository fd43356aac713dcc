#pragma once
// Small readings of a scene and its log that many fixtures share: whether an object is shown,
// what a text says, and the whole log as one string for failure messages.

#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace platform::test {

// Active in the hierarchy: the player can see it.
inline bool shown(const Ref<SceneObject>& object) {
  return object && object->activeInHierarchy();
}
// Switched on itself, whether or not what holds it is shown yet.
inline bool switchedOn(const Ref<SceneObject>& object) {
  return object && object->activeSelf();
}
inline std::string textOf(const Ref<Text>& text) {
  return text ? text->text() : "<no text>";
}
// Every captured line, one per line of the string.
inline std::string logText(const Log& log) {
  std::string all;
  for (const LogLine& line : log.lines())
    all += line.text + "\n";
  return all;
}

}  // namespace platform::test
