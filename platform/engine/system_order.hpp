#pragma once
// The one list that orders the engine systems' hooks (frame start, physics step, late frame):
// lower runs first. Listed here, not left to the order in which systems were first used, so a
// frame does the same thing whichever screen touched which service first.

namespace platform::system_order {

inline constexpr int kInput = 100;       // takes the frame's input before anything reads it
inline constexpr int kPhysics = 200;     // simulates, then sends trigger and collision events
inline constexpr int kNavigation = 250;  // walks the crowd, seen by the next step's physics
inline constexpr int kUi = 300;          // pointer presses on widgets
inline constexpr int kGraphics = 400;    // quality and terrain settings
inline constexpr int kAudio = 500;       // mixes the frame's sound after every hook has played
inline constexpr int kAds = 600;         // the ad network's answers and overlays
inline constexpr int kSplashAds = 610;   // the splash ad
inline constexpr int kFade = 700;        // the scene fade, last: it covers what was drawn
inline constexpr int kUnlisted = 1000;   // systems not in this list, after every listed one

}  // namespace platform::system_order
