#pragma once
// What one frame cost the renderer, for the developer overlay and the benchmark.

namespace app {

struct FrameStats {
  int drawCalls = 0;
  int objectsDrawn = 0;
  long triangles = 0;
  int snowflakes = 0;
};

}  // namespace app
