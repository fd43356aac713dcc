#pragma once
// A small scene that shows the engine at work: a routine counting down, a scheduled heartbeat,
// and a crate tweened back and forth, each saying what it does in the log; in the window, a lit
// little world (terrain with trees, shapes, sparks) under a screen of every widget kind.

namespace platform {
class Engine;
}

namespace scenes {

inline constexpr const char* kDemoScene = "demo";

void buildDemoScene(platform::Engine& engine);

}  // namespace scenes
