#pragma once
// Forward declarations of the engine core, for headers that only pass these types around.

namespace platform {
class Engine;
struct EngineConfig;
class SceneObject;
class Component;
class SceneManager;
class AsyncLoad;
class GameTime;
class Random;
class Log;
class AppServices;
class ProcessContext;
class Scheduler;
class Tweens;
class TweenHandle;
class TweenAnimation;
class OperationTable;
class EngineSystem;
class FrontEnd;
class Routine;
struct Template;
struct Color;
template <class T>
class Ref;
}  // namespace platform
