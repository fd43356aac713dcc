#pragma once
// Forward declarations of the settings panel.

namespace game {
class Nyx_Settings;
}  // namespace game
