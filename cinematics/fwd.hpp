#pragma once
// Forward declarations of the cutscene and screen-effect components.

namespace game {
class Fader;
}  // namespace game
