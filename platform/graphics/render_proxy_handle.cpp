/*
 * Passes a component's look to the render world. The first open finds the world through the
 * owner's engine and adds a proxy; closing forgets both world and id, so a second close does
 * nothing.
 */
#include "platform/graphics/render_proxy_handle.hpp"

#include <utility>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/graphics/render_world.hpp"

namespace platform {

void RenderProxyHandle::open(const Component& owner, RenderLook look) {
  if (world_) {
    world_->setLook(id_, std::move(look));
    return;
  }
  world_ = &owner.engine().system<RenderWorld>();
  id_ = world_->add(owner, std::move(look));
}

void RenderProxyHandle::update(RenderLook look) {
  if (world_)
    world_->setLook(id_, std::move(look));
}

void RenderProxyHandle::close() {
  if (!world_)
    return;
  world_->remove(id_);
  world_ = nullptr;
  id_ = {};
}

}  // namespace platform
