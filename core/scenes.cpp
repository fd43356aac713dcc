/*
 * Maps a scene value to the name it is loaded by.
 */
#include "core/scenes.hpp"

namespace game {

std::string sceneName(Scenes scene) {
  const auto value = static_cast<std::int32_t>(scene);
  constexpr auto kNamedValues = static_cast<std::int32_t>(Scenes::GamePlay) + 1;
  // Value 11 gives "11", although kLoadedSceneNames holds "SampleScene" at that index.
  if (value >= 0 && value < kNamedValues)
    return std::string(kLoadedSceneNames[static_cast<std::size_t>(value)]);
  return std::to_string(value);
}

}  // namespace game
