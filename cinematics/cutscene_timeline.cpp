/*
 * Plays a sorted copy of the events in one routine, so changes to the list after the start have no
 * effect, while the target is looked up anew for each event.
 */
#include "cinematics/cutscene_timeline.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

void CutsceneTimeline::onStart() {
  startRoutine(play());
}

platform::Routine CutsceneTimeline::play() {
  std::vector<CutsceneEvent> track;
  for (const CutsceneEvent& e : events) {
    // Times that are not finite are dropped before sorting, because a NaN would break the ordering
    // the sort relies on.
    if (std::isfinite(e.at))
      track.push_back(e);
    else
      log().error("CutsceneTimeline on '" + object().name() + "' skips '" + e.operation +
                  "': its time is not a number");
  }
  std::stable_sort(track.begin(), track.end(),
                   [](const CutsceneEvent& a, const CutsceneEvent& b) { return a.at < b.at; });
  double elapsed = 0.0;
  for (const CutsceneEvent& e : track) {
    // Events at the same moment run in the same frame.
    if (e.at > elapsed)
      co_await platform::seconds(e.at - elapsed);
    // For events at 2, 2 and 5 s the waits are 2 s, none and 3 s. A negative time runs at once,
    // and max keeps it from pulling elapsed below zero.
    elapsed = std::max(elapsed, e.at);
    if (platform::Component* receiver = target.get())
      receiver->invoke(e.operation, e.argument);
    else
      log().error("CutsceneTimeline on '" + object().name() + "' has no target for '" +
                  e.operation + "'");
  }
}

}  // namespace game
