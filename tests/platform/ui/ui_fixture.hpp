#pragma once
// What the widget tests build on: a fresh engine per test (temporary data folder, log kept in
// memory), canvases and widgets placed at exact rects, and a component that records the
// operations widgets call on it by name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/operations.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/layout_rect.hpp"
#include "platform/ui/rect.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform {

inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << "}";
}

namespace test {

inline SceneObject& makeCanvas(Engine& engine, std::string name, int sortOrder = 0) {
  SceneObject& o = engine.createObject(std::move(name));
  o.addComponent<Canvas>().setSortOrder(sortOrder);
  return o;
}

// A child whose rect in its parent's is exactly `r` (bottom-left anchors and pivot), when the
// parent's rect starts at the origin.
inline SceneObject& placed(SceneObject& parent, std::string name, Rect r) {
  SceneObject& o = parent.createChild(std::move(name));
  auto& layout = o.addComponent<LayoutRect>();
  layout.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  layout.setPivot({0.0f, 0.0f});
  layout.setAnchoredPosition({r.x, r.y});
  layout.setSizeDelta({r.width, r.height});
  return o;
}

// Records every operation called on it, with its argument, as "Name argument".
class Recorder : public Component {
 public:
  std::vector<std::string> calls;

  void Ping() { calls.push_back("Ping"); }
  void SetCount(int v) { calls.push_back("SetCount " + std::to_string(v)); }
  void SetLevel(float v) { calls.push_back("SetLevel " + std::to_string(v)); }
  void SetFlag(bool v) { calls.push_back(std::string("SetFlag ") + (v ? "true" : "false")); }
  void SetName(const std::string& v) { calls.push_back("SetName " + v); }

  const OperationTable& operations() const override {
    static const OperationTable kOperations = OperationTable()
                                                  .add("Ping", &Recorder::Ping)
                                                  .add("SetCount", &Recorder::SetCount)
                                                  .add("SetLevel", &Recorder::SetLevel)
                                                  .add("SetFlag", &Recorder::SetFlag)
                                                  .add("SetName", &Recorder::SetName);
    return kOperations;
  }
};

}  // namespace test
}  // namespace platform
