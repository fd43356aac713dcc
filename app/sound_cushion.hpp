#pragma once
// How deep a sound output keeps its queue. The game mixes one block per frame, so the queue is
// kept between 50 and 100 ms: a late frame drains the cushion instead of crackling, and a run of
// quick frames never lets the sound lag far behind the picture. The desktop's SDL queue and the
// browser's Web Audio schedule both follow it.

#include <cstddef>

namespace app {

struct CushionPlan {
  std::size_t silenceBefore = 0;  // sample frames of silence to queue before the block
  std::size_t keep = 0;           // sample frames of the block to queue
};

// What to queue for a block of `block` frames when `queued` frames wait on the device, at
// `rate` frames a second: silence to refill a cushion that ran low (under 50 ms, back up to 75),
// and the part of the block that keeps the queue under 100 ms.
CushionPlan planCushion(std::size_t queued, std::size_t block, int rate);

}  // namespace app
