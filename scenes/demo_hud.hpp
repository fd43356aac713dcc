#pragma once
// The demo's screen of widgets: one of every kind (texts, images with a fill, buttons in their
// states, a toggle, a slider, a dropdown, a half-transparent control group), bound by name to
// the demo director's operations "Play", "SetSound", "SetVolume" and "SetQuality".

namespace platform {
class Engine;
class Component;
}  // namespace platform

namespace scenes {

void buildDemoHud(platform::Engine& engine, platform::Component& director);

}  // namespace scenes
