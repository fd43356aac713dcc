#pragma once
// Mixes the voices that play right now into a buffer, so a front end only has to hand the
// buffer to the sound card.

#include <span>

#include "platform/audio/fwd.hpp"

namespace platform {

// Overwrites `out` with the next out.size() sample frames of every voice from its current
// position (voices are not moved): each sample × its source's volume × the voice's volume
// scale × the master volume, summed and clipped to [-1, 1]. Silence while the sound is paused.
// A looping voice wraps round within the buffer; any other stops at the end of its clip.
void mixVoices(const Audio& audio, std::span<float> out);

}  // namespace platform
