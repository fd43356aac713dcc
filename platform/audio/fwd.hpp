#pragma once
// Forward declarations of the sound types, for headers that only pass them around.

#include <memory>

namespace platform {

class AudioClip;
class Audio;
class SoundSource;
class Mixer;
struct Voice;

// Clips are shared: a voice keeps its clip alive even when the library swaps the name for
// another clip while it plays.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
