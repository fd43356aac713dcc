#include "scenes/demo_scene.hpp"

#include <cstdio>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/tweens.hpp"

namespace scenes {

namespace {

std::string seconds(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", t);
  return buf;
}

class DemoDirector : public platform::Component {
 public:
  void Heartbeat() {
    ++beats_;
    log().info("Demo: heartbeat " + std::to_string(beats_) + " at " + seconds(time().time()) +
               " s");
  }

  const platform::OperationTable& operations() const override {
    static const platform::OperationTable table = [] {
      platform::OperationTable t;
      t.add("Heartbeat", &DemoDirector::Heartbeat);
      return t;
    }();
    return table;
  }

 protected:
  void onStart() override {
    log().info("Demo: started");
    startRoutine(countdown(3));
    scheduleRepeating(&DemoDirector::Heartbeat, 30.0, 30.0);
    crate_ = engine().find("Crate");
    if (crate_)
      slide(true);
  }

 private:
  platform::Routine countdown(int from) {
    for (int i = from; i > 0; --i) {
      log().info("Demo: countdown " + std::to_string(i));
      co_await platform::seconds(1.0);
    }
    log().info("Demo: countdown over at " + seconds(time().time()) + " s");
  }

  void slide(bool outward) {
    platform::SceneObject* crate = crate_.get();
    if (!crate)
      return;
    tween().moveLocalAxis(*crate, 0, outward ? 4.0f : 0.0f, 2.0).onComplete([this, outward] {
      // The first few trips are enough to show the callback at work.
      if (++trips_ <= 3) {
        log().info("Demo: crate reached x = " + seconds(crate_->localPosition().x) + " at " +
                   seconds(time().time()) + " s");
      }
      slide(!outward);
    });
  }

  platform::Ref<platform::SceneObject> crate_;
  int beats_ = 0;
  int trips_ = 0;
};

}  // namespace

void buildDemoScene(platform::Engine& engine) {
  engine.createObject("Director").addComponent<DemoDirector>();
  engine.createObject("Crate");
}

}  // namespace scenes
