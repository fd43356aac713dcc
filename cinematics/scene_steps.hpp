#pragma once
// Guarded steps the cutscene directors share. Their objects are scene values; one that is missing
// is a fixed line naming the director's field, and the sequence goes on without that step.

#include <string_view>
#include <vector>

#include "platform/engine/fwd.hpp"
#include "platform/engine/ref.hpp"

namespace game {

// Shows or hides `target`; unset, it is the line "<Type>.<field> is not set; it was not shown"
// (or "hidden").
void setShown(const platform::Component& owner, const platform::Ref<platform::SceneObject>& target,
              bool on, std::string_view field);

// Entry `index` of a per-player or per-mode list, or null after the line
// "<Type>.<field> has no entry for <what> <index>".
platform::SceneObject* entryOf(const platform::Component& owner,
                               const std::vector<platform::Ref<platform::SceneObject>>& list,
                               int index, std::string_view field, std::string_view what);

// The object in `target`, or null after the line "<Type>.<field> is not set; <skipped>".
platform::SceneObject* required(const platform::Component& owner,
                                const platform::Ref<platform::SceneObject>& target,
                                std::string_view field, std::string_view skipped);

// A duration kept as a float scene value, in seconds of game time. A float such as 0.2f is
// 0.2000000030 s, which would miss the frame at which 0.2 s is reached by a hair; scene values
// are meant to the microsecond, so they are counted to it.
double sceneSeconds(float seconds);

}  // namespace game
