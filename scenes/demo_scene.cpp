/*
 * Builds the demo world and a director that runs its timed parts: a countdown, a heartbeat and the
 * sliding crate. The director publishes its methods in a table of names, through which the widgets
 * call it. It is created first because the screen, built last, is bound to it. It finds the crate
 * by name when it starts, so the crate has to exist by then.
 */
#include "scenes/demo_scene.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include <cmath>

#include "platform/audio/audio.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/tweens.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/graphics_settings.hpp"
#include "platform/graphics/heightfield.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/particle_effect.hpp"
#include "platform/graphics/terrain.hpp"
#include "scenes/demo_hud.hpp"

namespace scenes {

namespace {

// Formats with two decimals, so 1.5 gives "1.50". snprintf cuts the text at 31 characters instead
// of writing past the buffer.
std::string seconds(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", t);
  return buf;
}

class DemoDirector : public platform::Component {
 public:
  void Heartbeat() {
    ++beats_;
    // Every 30 s of a long run: worth seeing only when asked for.
    log().debug("Demo: heartbeat " + std::to_string(beats_) + " at " + seconds(time().time()) +
                " s");
  }

  void Play() { log().info("Demo: play pressed"); }
  void SetSound(bool on) {
    // The toggle's value means "sound on" while the audio takes "paused", hence the negation.
    engine().system<platform::Audio>().setPaused(!on);
    log().info(std::string("Demo: sound ") + (on ? "on" : "off"));
  }
  void SetVolume(float volume) { engine().system<platform::Audio>().setMasterVolume(volume); }
  void SetQuality(int level) {
    engine().system<platform::GraphicsSettings>().quality().setQualityLevel(level);
  }

  const platform::OperationTable& operations() const override {
    // Built on the first call and then shared by all directors. The entries are member pointers,
    // so the table is tied to no single instance. The names must match the strings the screen
    // binds.
    static const platform::OperationTable table = [] {
      platform::OperationTable t;
      t.add("Heartbeat", &DemoDirector::Heartbeat);
      t.add("Play", &DemoDirector::Play);
      t.add("SetSound", &DemoDirector::SetSound);
      t.add("SetVolume", &DemoDirector::SetVolume);
      t.add("SetQuality", &DemoDirector::SetQuality);
      return t;
    }();
    return table;
  }

 protected:
  void onStart() override {
    log().info("Demo: started");
    startRoutine(countdown(3));
    // The first beat comes after 30 s and the rest follow at the same interval.
    scheduleRepeating(&DemoDirector::Heartbeat, 30.0, 30.0);
    crate_ = engine().find("Crate");
    // Without a crate the slide is not started, and the rest of the demo runs as usual.
    if (crate_)
      startRoutine(slideCrate());
  }

 private:
  // Timed sequences read like their timeline: one wait per step, in order.
  platform::Routine countdown(int from) {
    // From 3 it logs 3, 2 and 1, each followed by its wait, so the closing line comes about 3 s
    // after the start. Zero or less goes straight to the closing line.
    for (int i = from; i > 0; --i) {
      log().info("Demo: countdown " + std::to_string(i));
      co_await platform::seconds(1.0);
    }
    log().info("Demo: countdown over at " + seconds(time().time()) + " s");
  }

  // The crate slides out and back for ever, 2 s each way; the routine waits for each tween.
  platform::Routine slideCrate() {
    for (;;) {
      // Tested again after each wait, because the crate may be destroyed while the routine sleeps
      // and is dereferenced just below.
      if (!crate_)
        co_return;
      co_await tween().moveLocalAxis(*crate_, 0, 4.0f, 2.0);  // out, at 2 s
      noteTrip();
      if (!crate_)
        co_return;
      co_await tween().moveLocalAxis(*crate_, 0, 0.0f, 2.0);  // back, at 4 s
      noteTrip();
    }
  }

  // The count goes up before the crate is tested, so a trip counts even if the crate has gone. The
  // lines logged show x near 4, 0 and 4, at about 2, 4 and 6 s.
  void noteTrip() {
    // The first few trips are enough to show the sequence at work.
    if (++trips_ <= 3 && crate_) {
      log().info("Demo: crate reached x = " + seconds(crate_->localPosition().x) + " at " +
                 seconds(time().time()) + " s");
    }
  }

  platform::Ref<platform::SceneObject> crate_;
  int beats_ = 0;
  int trips_ = 0;
};

// Flat ground around the crate, rising into hills further out.
platform::Heightfield demoGround() {
  platform::Heightfield grid;
  grid.columns = 33;
  grid.rows = 33;
  grid.spacing = 2.0f;
  // Heights are appended row by row, so the one for row r and column c sits at index r * 33 + c.
  for (int r = 0; r < grid.rows; ++r) {
    for (int c = 0; c < grid.columns; ++c) {
      // Turns grid cells into positions around the crate at the origin: x runs from -32 to 32 and
      // z from -20 to 44. The offsets must match the Ground object's position, or the flat patch
      // would lie elsewhere.
      const float x = static_cast<float>(c) * grid.spacing - 32.0f;
      const float z = static_cast<float>(r) * grid.spacing - 20.0f;
      // Zero within 14 units of the origin, which keeps the ground flat there. At a distance of
      // 24, `out` is 10, so the height is 0.08 * 100 = 8 times a ripple between 0.6 and 1, that is
      // 4.8 to 8.
      const float out = std::max(0.0f, std::sqrt(x * x + z * z) - 14.0f);
      grid.heights.push_back(0.08f * out * out * (0.8f + 0.2f * std::sin(x * 0.4f + z * 0.3f)));
    }
  }
  return grid;
}

void addShape(platform::Engine& engine, const char* name, platform::PrimitiveShape shape,
              platform::Vec3 at, platform::Color color, platform::Vec3 scale = platform::kVecOne) {
  platform::SceneObject& o = engine.createObject(name);
  o.setLocalPosition(at);
  o.setLocalScale(scale);
  o.addComponent<platform::MeshRenderer>(shape, std::make_shared<platform::Material>(name, color));
}

}  // namespace

void buildDemoScene(platform::Engine& engine) {
  auto& director = engine.createObject("Director").addComponent<DemoDirector>();

  platform::SceneObject& eye = engine.createObject("Main Camera");
  eye.setTag(std::string(platform::Camera::kMainCameraTag));
  eye.setLocalPosition({2.0f, 5.0f, -11.0f});
  eye.setLocalEulerAngles({18.0f, 0.0f, 0.0f});
  eye.addComponent<platform::Camera>().setClearColor({0.55f, 0.70f, 0.86f, 1.0f});

  platform::SceneObject& sun = engine.createObject("Sun");
  sun.setLocalEulerAngles({50.0f, -35.0f, 0.0f});
  sun.addComponent<platform::Light>(platform::LightKind::Directional).setCastsShadows(true);

  platform::SceneObject& ground = engine.createObject("Ground");
  // The grid's first corner goes here; these are the same offsets demoGround subtracts.
  ground.setLocalPosition({-32.0f, 0.0f, -20.0f});
  ground.addComponent<platform::Terrain>().setHeightfield(demoGround());
  engine.createObject("Wind", &ground);

  platform::SceneObject& crate = engine.createObject("Crate");
  crate.setLocalPosition({0.0f, 0.5f, 0.0f});
  crate.addComponent<platform::MeshRenderer>(
      platform::PrimitiveShape::Box,
      std::make_shared<platform::Material>("Crate", platform::Color{0.62f, 0.45f, 0.25f, 1.0f},
                                           "crate"));
  addShape(engine, "Ball", platform::PrimitiveShape::Sphere, {7.5f, 0.6f, 0.5f},
           {0.85f, 0.30f, 0.25f, 1.0f}, platform::Vec3(1.2f));
  addShape(engine, "Post", platform::PrimitiveShape::Capsule, {5.5f, 1.0f, 2.5f},
           {0.30f, 0.40f, 0.75f, 1.0f});
  addShape(engine, "Barrel", platform::PrimitiveShape::Cylinder, {-0.5f, 0.6f, 6.0f},
           {0.35f, 0.50f, 0.30f, 1.0f}, {0.8f, 0.6f, 0.8f});

  platform::SceneObject& sparks = engine.createObject("Sparks");
  // The barrel's x and z, 0.7 above its centre, so the sparks come from over it.
  sparks.setLocalPosition({-0.5f, 1.3f, 6.0f});
  auto& effect = sparks.addComponent<platform::ParticleEffect>();
  effect.setLoop(true);
  effect.setDuration(1.0);

  buildDemoHud(engine, director);
}

}  // namespace scenes
