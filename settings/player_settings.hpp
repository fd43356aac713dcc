#pragma once
// The player's own settings beside the graphics ones: how far the view turns for a swipe (aim
// sensitivity), whether an upward look turns the view down (inverted look), the field of view of
// the player's camera, a frame-rate cap and the render scale. They live in the preference store
// under keys of their own, so the save file keeps its format and files written before these
// settings existed load unchanged.

#include <array>
#include <string_view>

#include "platform/engine/fwd.hpp"

namespace game {

// Hundredths of the sensitivity, as the store keeps whole numbers: 100 is 1.0.
inline constexpr std::string_view kAimSensitivityKey = "aimSensitivityPercent";
// Whole degrees.
inline constexpr std::string_view kFieldOfViewKey = "fieldOfView";
// Frames per second, 0 for unlimited.
inline constexpr std::string_view kFrameRateCapKey = "frameRateCap";
// 1: the vertical look is inverted; 0 (the default): it is not.
inline constexpr std::string_view kInvertLookKey = "invertLook";
// Hundredths of the share of the window's pixels, a side, the world is drawn at: 100 is all.
inline constexpr std::string_view kRenderScaleKey = "renderScalePercent";

inline constexpr float kMinAimSensitivity = 0.1f;
inline constexpr float kMaxAimSensitivity = 3.0f;
inline constexpr float kDefaultAimSensitivity = 1.0f;
inline constexpr float kMinPlayerFieldOfView = 60.0f;
inline constexpr float kMaxPlayerFieldOfView = 90.0f;
inline constexpr float kDefaultPlayerFieldOfView = 70.0f;
// The frame-rate dropdown's options by index: 30, 60 and unlimited (0).
inline constexpr std::array<int, 3> kFrameRateCaps = {30, 60, 0};
inline constexpr int kDefaultFrameRateCap = 60;
inline constexpr float kMinRenderScale = 0.5f;
inline constexpr float kMaxRenderScale = 1.0f;
inline constexpr float kDefaultRenderScale = 1.0f;

// Stored values, read fresh from the store each time. A value out of range is clamped, a frame
// rate that is none of the options reads as the default; either with an error line naming the
// key. The store keeps what it holds until the player changes the setting.
float storedAimSensitivity();
float storedFieldOfView();
int storedFrameRateCap();
// Anything but 0 or 1 reads as not inverted, with an error line naming the key.
bool storedInvertLook();
float storedRenderScale();

// Clamp (NaN: the default), keep and flush at once; return what was kept.
float storeAimSensitivity(float sensitivity);
float storeFieldOfView(float degrees);
float storeRenderScale(float scale);
// `index` into kFrameRateCaps; an index outside it is an error line and keeps nothing (-1).
int storeFrameRateCapIndex(int index);
void storeInvertLook(bool inverted);
// The option index of a cap, or -1 when it is none of them.
int frameRateCapIndex(int framesPerSecond);

// Applied to the engine: the look input's sensitivity and inversion, the field of view of the
// cameras that follow the player's, and the frame pacing of the loop.
void applyAimSensitivity(platform::Engine& engine, float sensitivity);
void applyInvertLook(platform::Engine& engine, bool inverted);
void applyFieldOfView(platform::Engine& engine, float degrees);
void applyFrameRateCap(platform::Engine& engine, int framesPerSecond);
// The share of the window's pixels the world is drawn at (a slow device draws fewer).
void applyRenderScale(platform::Engine& engine, float scale);
// All of them from the store, as a run starts.
void applyStoredPlayerSettings(platform::Engine& engine);

}  // namespace game
