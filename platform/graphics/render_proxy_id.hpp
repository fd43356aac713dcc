#pragma once
// Names one proxy of the render world: a slot and the generation of its occupant. A slot is used
// again after its proxy is removed, with the next generation, so an id kept past the removal no
// longer matches anything: a front end keyed on ids can tell a stale one from a new thing.

#include <compare>
#include <cstdint>
#include <functional>

namespace platform {

struct RenderProxyId {
  static constexpr std::uint32_t kNoIndex = 0xffffffffu;
  std::uint32_t index = kNoIndex;
  std::uint32_t generation = 0;

  bool isNone() const { return index == kNoIndex; }
  friend auto operator<=>(const RenderProxyId&, const RenderProxyId&) = default;
};

}  // namespace platform

template <>
struct std::hash<platform::RenderProxyId> {
  std::size_t operator()(const platform::RenderProxyId& id) const noexcept {
    return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(id.generation) << 32 | id.index);
  }
};
