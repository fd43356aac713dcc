#pragma once
// What the scene shows, as plain data for every front end and for tests: one proxy per visible
// component (mesh renderers, terrains with their trees, lights, cameras, the air, particle
// effects, soldier figures) that is enabled on an active object. Components register, update and
// remove their proxies themselves (RenderProxyHandle), which costs a run with nobody drawing next
// to nothing; where each thing stands is brought up to date only when a reader refreshes the
// world, for the proxies whose object moved since (the objects' transform stamps tell).
//
// Readers call refresh() and then read; what they read holds until the world next changes (a
// pointer to a proxy, until a proxy is next added). Proxies are listed in the order their
// components were added to the engine, so "the first" light or air is the earliest added,
// whatever order they were enabled in.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/ref.hpp"
#include "platform/graphics/render_look.hpp"
#include "platform/graphics/render_proxy.hpp"
#include "platform/graphics/render_proxy_id.hpp"

namespace platform {

class Component;
class SceneObject;

class RenderWorld : public EngineSystem {
 public:
  explicit RenderWorld(Engine& engine) : engine_(engine) {}

  // Written by the components' handles.
  RenderProxyId add(const Component& owner, RenderLook look);
  // A stale id changes nothing.
  void setLook(RenderProxyId id, RenderLook look);
  void remove(RenderProxyId id);

  // Brings the proxies up to date: poses whose object's transform changed since the last
  // refresh, looks taken from a material that changed, trees of a terrain whose ground or
  // settings changed, the field of view of cameras that follow the player's.
  void refresh();

  // Read after refresh().
  bool contains(RenderProxyId id) const;            // false for a stale id
  const RenderProxy* find(RenderProxyId id) const;  // null for a stale id
  std::size_t size() const { return live_; }
  // Every proxy of a kind, in the order their components were added.
  std::vector<const RenderProxy*> proxies(RenderKind kind) const;
  // Cameras by ascending depth (higher depth draws later, on top); equal depths keep their order.
  std::vector<const RenderProxy*> camerasInDrawOrder() const;
  // The first directional light, or null (then the front end lights the scene from above).
  const RenderProxy* sun() const;
  // The first air, or null (clear air).
  const RenderProxy* air() const;

 private:
  struct Slot {
    RenderProxy proxy;
    Ref<SceneObject> object;
    std::uint64_t keptStamp = 0;  // the object's transform stamp when its pose was last read
    std::uint64_t materialVersion = 0;
    std::uint32_t listPosition = 0;  // in its kind's list
    bool live = false;
    bool poseKnown = false;
    bool lookChanged = false;
  };
  // The live slot `id` names, or null for a stale id.
  const Slot* slotOf(RenderProxyId id) const;
  Slot* slotOf(RenderProxyId id);
  void refreshPose(Slot& slot);
  void refreshLook(Slot& slot);
  void placeTrees(TerrainLook& look) const;
  void enlist(std::uint32_t index);
  void delist(std::uint32_t index);
  void sortLists();

  Engine& engine_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  // The live slots of each kind, by order once refreshed.
  std::array<std::vector<std::uint32_t>, kRenderKinds> byKind_;
  std::size_t live_ = 0;
  bool listsUnsorted_ = false;
  bool posesUnknown_ = false;  // a proxy was added whose pose has not been read yet
  std::uint64_t seenTransformChanges_ = 0;
};

}  // namespace platform
