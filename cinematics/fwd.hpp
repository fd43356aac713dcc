#pragma once
// Forward declarations of the cutscene, on-screen text and screen-effect components.

namespace game {
class AutoType2;
class CameraController;
class CameraPosition;
class CutsceneCameraSwitch;
class CutsceneTimeline;
class Fader;
class Level1CutsceneMeetPoint;
class Level1Tutorial;
class LookAt;
class LOOKAT;
class MissionUI;
class Rotator;
class UIAnimation;
struct CutsceneEvent;
}  // namespace game
