/*
 * Keeps proxies in reusable slots, with one list of slot indices per kind, and brings them up to
 * date on request. Adding, removing or changing the kind of a proxy edits the lists at once but
 * only marks them unsorted. refresh() then sorts them, reads the poses that may have moved and
 * fills in the looks, so readers get the right order only after it. Lists and ids hold indices
 * rather than pointers because slots move in memory when slots_ grows.
 */
#include "platform/graphics/render_world.hpp"

#include <algorithm>
#include <utility>

#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/graphics_settings.hpp"
#include "platform/graphics/heightfield.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/scatter_hash.hpp"
#include "platform/graphics/terrain.hpp"

namespace platform {

RenderProxyId RenderWorld::add(const Component& owner, RenderLook look) {
  std::uint32_t index = 0;
  if (free_.empty()) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    index = free_.back();
    free_.pop_back();
  }
  Slot& slot = slots_[index];
  slot.live = true;
  // A reused slot still holds the stamp of its former occupant. Without this reset an equal stamp
  // on the new object would leave the old pose in place.
  slot.poseKnown = false;
  slot.lookChanged = true;
  slot.object = Ref<SceneObject>(owner.object());
  slot.proxy.id.index = index;
  slot.proxy.order = owner.order();
  slot.proxy.object = owner.object().serial();
  slot.proxy.look = std::move(look);
  // Must follow the new look, whose kind picks the list.
  enlist(index);
  ++live_;
  posesUnknown_ = true;
  return slot.proxy.id;
}

void RenderWorld::enlist(std::uint32_t index) {
  Slot& slot = slots_[index];
  auto& list = byKind_[static_cast<std::size_t>(slot.proxy.kind())];
  // Remembering the position lets delist() take the entry out without a search.
  slot.listPosition = static_cast<std::uint32_t>(list.size());
  list.push_back(index);
  listsUnsorted_ = true;
}

void RenderWorld::delist(std::uint32_t index) {
  // The last of the list takes its place; the order is put right at the next refresh.
  const Slot& slot = slots_[index];
  auto& list = byKind_[static_cast<std::size_t>(slot.proxy.kind())];
  const std::uint32_t last = list.back();
  // With slots 4, 7, 9 listed and 7 leaving, 9 moves to position 1 and the list becomes 4, 9. If
  // the leaving slot is itself the last, these writes change nothing before it is popped.
  list[slot.listPosition] = last;
  slots_[last].listPosition = slot.listPosition;
  list.pop_back();
  listsUnsorted_ = true;
}

const RenderWorld::Slot* RenderWorld::slotOf(RenderProxyId id) const {
  // A none id ends here too, as its index is the largest 32-bit value.
  if (id.index >= slots_.size())
    return nullptr;
  const Slot& slot = slots_[id.index];
  return slot.live && slot.proxy.id.generation == id.generation ? &slot : nullptr;
}

RenderWorld::Slot* RenderWorld::slotOf(RenderProxyId id) {
  return const_cast<Slot*>(std::as_const(*this).slotOf(id));
}

bool RenderWorld::contains(RenderProxyId id) const {
  return slotOf(id) != nullptr;
}

const RenderProxy* RenderWorld::find(RenderProxyId id) const {
  const Slot* slot = slotOf(id);
  return slot ? &slot->proxy : nullptr;
}

void RenderWorld::setLook(RenderProxyId id, RenderLook look) {
  Slot* slot = slotOf(id);
  if (!slot)
    return;
  // Both list calls go by the kind of the look in the slot, so the slot must leave its old list
  // before the look is replaced and join the new one after.
  const bool otherKind = kindOf(look) != slot->proxy.kind();
  if (otherKind)
    delist(id.index);
  slot->proxy.look = std::move(look);
  slot->lookChanged = true;
  if (otherKind)
    enlist(id.index);
}

void RenderWorld::remove(RenderProxyId id) {
  Slot* slot = slotOf(id);
  if (!slot)
    return;
  // Has to come before the look is cleared, or the slot would be sought in the list of the wrong
  // kind.
  delist(id.index);
  slot->live = false;
  slot->object.reset();
  slot->proxy.look = {};
  // The next occupant of the slot gets the next generation, so this id stays stale for good.
  ++slot->proxy.id.generation;
  --live_;
  free_.push_back(id.index);
}

void RenderWorld::sortLists() {
  for (auto& list : byKind_) {
    std::sort(list.begin(), list.end(), [this](std::uint32_t a, std::uint32_t b) {
      return slots_[a].proxy.order < slots_[b].proxy.order;
    });
    // Sorting moved the entries, so each slot must learn its new position; otherwise a later
    // delist() would overwrite another slot's entry.
    for (std::size_t i = 0; i < list.size(); ++i)
      slots_[list[i]].listPosition = static_cast<std::uint32_t>(i);
  }
  listsUnsorted_ = false;
}

void RenderWorld::refreshPose(Slot& slot) {
  const SceneObject* object = slot.object.get();
  // With no object left to read, the pose fields stay as they are.
  if (!object)
    return;
  const std::uint64_t stamp = object->transformStamp();
  if (slot.poseKnown && stamp == slot.keptStamp)
    return;
  slot.proxy.model = object->localToWorld();
  slot.proxy.position = object->position();
  slot.proxy.rotation = object->rotation();
  slot.keptStamp = stamp;
  slot.poseKnown = true;
}

namespace {
bool inClearing(const std::vector<TerrainClearing>& clearings, Vec2 p, float margin) {
  for (const TerrainClearing& c : clearings) {
    const Vec2 along = c.to - c.from;
    const float length2 = glm::dot(along, along);
    // The point of the strip's centre line nearest to p, as a fraction kept within its ends. For a
    // line from (0, 0) to (10, 0) and p at (12, 1), 1.2 becomes 1 and the distance is about 2.24,
    // inside a radius of 2 with a margin of 0.8. A strip of no length counts as a circle round
    // `from`.
    const float t =
        length2 > 0.0f ? std::clamp(glm::dot(p - c.from, along) / length2, 0.0f, 1.0f) : 0.0f;
    if (glm::distance(p, c.from + along * t) < c.radius + margin)
      return true;
  }
  return false;
}
}  // namespace

void RenderWorld::placeTrees(TerrainLook& look) const {
  // Cleared before the early return, so a terrain without a grid or with trees switched off ends
  // up with none.
  look.trees.clear();
  const Heightfield* grid = look.grid.get();
  if (!grid || !look.treesAndFoliage)
    return;
  // One tree in every few cells, denser with a finer detail map, at places fixed by the cell.
  const float density = 0.04f + 0.12f * static_cast<float>(look.detailResolution) /
                                    static_cast<float>(Terrain::kMaxDetailResolution);
  // Leaving out the outermost samples keeps a tree's x between 0.5 and columns - 1.5 cells after
  // its offset, and z likewise. A grid with fewer than three rows or columns gets no trees.
  for (int r = 1; r + 1 < grid->rows; ++r) {
    for (int c = 1; c + 1 < grid->columns; ++c) {
      // At a detail resolution of 1024 the density is 0.04 + 0.12 / 4 = 0.07, so roughly seven
      // cells in a hundred pass; at the maximum it is 0.16.
      if (scatterHash(c, r) >= density)
        continue;
      // The offset runs from -0.5 up to 0.5 of a cell: column 4 with a hash of 0.75 and a spacing
      // of 2 gives x = 8.5.
      const float x = (static_cast<float>(c) + scatterHash(r, c) - 0.5f) * grid->spacing;
      const float z = (static_cast<float>(r) + scatterHash(c + 7, r) - 0.5f) * grid->spacing;
      const Vec3 base{x, grid->heightAt(x, z), z};
      // Trees keep to the slopes and leave the level ground open for play, and off the strips
      // the scene keeps clear (a crown is about a metre and a half across).
      if (base.y < 0.3f || inClearing(look.clearings, {x, z}, 0.8f))
        continue;
      look.trees.push_back({base, c, r});
    }
  }
}

void RenderWorld::refreshLook(Slot& slot) {
  const bool changed = slot.lookChanged;
  // Cleared up front because the cases below return early; `changed` keeps the old value for them.
  slot.lookChanged = false;
  switch (slot.proxy.kind()) {
    case RenderKind::Mesh: {
      auto& look = std::get<MeshLook>(slot.proxy.look);
      const Material* material = look.material.get();
      // Equal versions are enough to skip only while the look is the same one: a new look may
      // bring another material with the same version number, and its copied colour and pattern
      // have to be filled in again.
      if (!material || (!changed && material->version() == slot.materialVersion))
        return;
      slot.materialVersion = material->version();
      look.color = material->color();
      look.patterned = !material->texture().empty();
      look.patternOffset = material->textureOffset(Material::kMainTexture);
      return;
    }
    case RenderKind::Terrain: {
      auto& look = std::get<TerrainLook>(slot.proxy.look);
      if (changed)
        placeTrees(look);
      // Children come and go without the terrain hearing of it; a terrain or two a scene makes
      // this look cheap.
      const SceneObject* object = slot.object.get();
      look.wind = object && object->child(0) != nullptr;
      return;
    }
    case RenderKind::Camera: {
      auto& look = std::get<CameraLook>(slot.proxy.look);
      // The player's choice can change on the settings panel without the camera hearing of it.
      look.fieldOfView = zoomedFieldOfView(
          look.followsPlayerFieldOfView ? engine_.system<GraphicsSettings>().playerFieldOfView()
                                        : look.ownFieldOfView,
          look.zoom);
      return;
    }
    default:
      return;
  }
}

void RenderWorld::refresh() {
  if (listsUnsorted_)
    sortLists();
  // Every pose was read at the last refresh, so a later change to any of them has moved the
  // engine's count: while it stands still, no pose needs reading.
  const bool posesMayHaveMoved =
      posesUnknown_ || engine_.transformChanges() != seenTransformChanges_;
  for (Slot& slot : slots_) {
    if (!slot.live)
      continue;
    if (posesMayHaveMoved)
      refreshPose(slot);
    // Runs even when no pose can have moved, since materials, child objects and the player's
    // settings may change without any transform changing.
    refreshLook(slot);
  }
  seenTransformChanges_ = engine_.transformChanges();
  posesUnknown_ = false;
}

std::vector<const RenderProxy*> RenderWorld::proxies(RenderKind kind) const {
  std::vector<const RenderProxy*> out;
  const auto& list = byKind_[static_cast<std::size_t>(kind)];
  out.reserve(list.size());
  for (std::uint32_t i : list) {
    out.push_back(&slots_[i].proxy);
  }
  return out;
}

std::vector<const RenderProxy*> RenderWorld::camerasInDrawOrder() const {
  std::vector<const RenderProxy*> cameras = proxies(RenderKind::Camera);
  // Stable, so cameras of equal depth keep the order of the list: depths 1, 0, 0 come out as
  // second, third, first.
  std::stable_sort(cameras.begin(), cameras.end(), [](const RenderProxy* a, const RenderProxy* b) {
    return a->camera().depth < b->camera().depth;
  });
  return cameras;
}

const RenderProxy* RenderWorld::sun() const {
  // The first match wins, so this relies on a sorted list: a light added since the last refresh
  // was put at the end, whatever its component's order.
  for (std::uint32_t i : byKind_[static_cast<std::size_t>(RenderKind::Light)]) {
    if (slots_[i].proxy.light().kind == LightKind::Directional)
      return &slots_[i].proxy;
  }
  return nullptr;
}

const RenderProxy* RenderWorld::air() const {
  const auto& list = byKind_[static_cast<std::size_t>(RenderKind::Air)];
  return list.empty() ? nullptr : &slots_[list.front()].proxy;
}

}  // namespace platform
