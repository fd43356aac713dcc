/*
 * Resolves scene references for the cutscene code and turns a missing one into a logged error plus
 * a null or a skipped step, so the caller can go on. setShown is built on required, while entryOf
 * makes its own range and null checks. sceneSeconds stands apart and tidies float durations.
 */
#include "cinematics/scene_steps.hpp"

#include <cmath>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

void setShown(const platform::Component& owner, const platform::Ref<platform::SceneObject>& target,
              bool on, std::string_view field) {
  if (platform::SceneObject* object =
          required(owner, target, field, on ? "it was not shown" : "it was not hidden"))
    object->setActive(on);
}

platform::SceneObject* entryOf(const platform::Component& owner,
                               const std::vector<platform::Ref<platform::SceneObject>>& list,
                               int index, std::string_view field, std::string_view what) {
  // An index out of range and an unset entry within it end in the same error. The sign is tested
  // before the cast to size_t, which would turn -1 into a huge index.
  if (index >= 0 && index < static_cast<int>(list.size())) {
    if (platform::SceneObject* entry = list[static_cast<std::size_t>(index)].get())
      return entry;
  }
  owner.log().error(owner.typeName() + "." + std::string(field) + " has no entry for " +
                    std::string(what) + " " + std::to_string(index));
  return nullptr;
}

platform::SceneObject* required(const platform::Component& owner,
                                const platform::Ref<platform::SceneObject>& target,
                                std::string_view field, std::string_view skipped) {
  if (platform::SceneObject* object = target.get())
    return object;
  owner.log().error(owner.typeName() + "." + std::string(field) + " is not set; " +
                    std::string(skipped));
  return nullptr;
}

// For 0.2f the product is about 200000.003, which rounds to 200000 and divides back to 0.2. NaN
// and infinity come through as they are, so callers have to test for them.
double sceneSeconds(float seconds) {
  constexpr double kPerSecond = 1e6;
  return std::round(static_cast<double>(seconds) * kPerSecond) / kPerSecond;
}

}  // namespace game
