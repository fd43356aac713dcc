#pragma once
// Forward declarations of the settings panel and its records.

namespace game {
class Nyx_Settings;
struct Audio;
}  // namespace game
