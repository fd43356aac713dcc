#pragma once
// The sounds the game makes in code instead of shipping sound files: a button click, a gun
// shot (and one of its own for each gun the player can carry), a reload, an explosion, the tick
// of a typewriter text and a short music loop.

#include <array>
#include <optional>
#include <string_view>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/fwd.hpp"

namespace platform {

inline constexpr std::string_view kClickClip = "click";
inline constexpr std::string_view kShotClip = "shot";
inline constexpr std::string_view kExplosionClip = "explosion";
inline constexpr std::string_view kTypingTickClip = "typing tick";
inline constexpr std::string_view kMusicLoopClip = "music loop";
inline constexpr std::string_view kReloadClip = "reload";
// The player's guns, each with a shot of its own: a carbine's crack, a submachine gun's short
// snap, a rifle's sharper report, a machine gun's heavy thud and a sniper's long boom.
inline constexpr std::string_view kCarbineShotClip = "shot carbine";
inline constexpr std::string_view kSmgShotClip = "shot smg";
inline constexpr std::string_view kRifleShotClip = "shot rifle";
inline constexpr std::string_view kLmgShotClip = "shot lmg";
inline constexpr std::string_view kSniperShotClip = "shot sniper";

inline constexpr std::array<std::string_view, 11> kProceduralClipNames = {
    kClickClip,       kShotClip,    kExplosionClip, kTypingTickClip, kMusicLoopClip, kReloadClip,
    kCarbineShotClip, kSmgShotClip, kRifleShotClip, kLmgShotClip,    kSniperShotClip};

// The clip of that name, synthesised afresh; nothing for a name that is not one of ours.
// The same name always gives the very same samples: the noise comes from a generator of its own
// with a fixed seed, so making sounds never moves the game's random source.
std::optional<AudioClip> makeProceduralClip(std::string_view name);

// The same clip, synthesised once for the whole process and shared from then on: a sound never
// changes once made, and every engine of a run (a restart, the next test) would make the very
// same samples again. Null for a name that is not one of ours.
AudioClipPtr sharedProceduralClip(std::string_view name);

}  // namespace platform
