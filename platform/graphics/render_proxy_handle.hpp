#pragma once
// A visible component's hold on its proxy in the render world: opened when the component is
// enabled on an active object, told each change of the component's look, and closed when it is
// disabled or destroyed (the handle closes itself with its component), so a proxy never outlives
// what it shows. Neither copied nor moved: it lives inside its component.

#include "platform/graphics/render_look.hpp"
#include "platform/graphics/render_proxy_id.hpp"

namespace platform {

class Component;
class RenderWorld;

class RenderProxyHandle {
 public:
  RenderProxyHandle() = default;
  ~RenderProxyHandle() { close(); }
  RenderProxyHandle(const RenderProxyHandle&) = delete;
  RenderProxyHandle& operator=(const RenderProxyHandle&) = delete;

  // Registers a proxy for `owner` (in its engine's render world) with `look`; an open handle
  // takes the new look instead.
  void open(const Component& owner, RenderLook look);
  // The component's look changed; nothing while closed (the next open takes the look then).
  void update(RenderLook look);
  void close();

  bool isOpen() const { return world_ != nullptr; }
  // None while closed.
  RenderProxyId id() const { return id_; }

 private:
  RenderWorld* world_ = nullptr;
  RenderProxyId id_;
};

}  // namespace platform
