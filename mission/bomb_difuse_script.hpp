#pragma once
// A bomb of the bomb mode, defused by standing at it: each physics step the player spends inside
// its trigger fills the spawner's defusal bar by a hundredth, so a hundred steps defuse it. Then
// the bomb counts as defused for the mission, its marker leaves the map at once and the bomb is
// removed. Leaving early hides the bar and empties it: the next visit starts from nothing. All
// bombs share the one bar.

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Image;
}

namespace game {

class BombDifuseScript : public platform::Component {
 public:
  // The defusal bar, taken from the spawner at each contact.
  platform::Ref<platform::Image> FillImageBar;

  static constexpr float kFillPerStep = 0.01f;

 protected:
  // The step the player steps in counts as the first of the hundred.
  void onTriggerEnter(const platform::Contact& other) override { onTriggerStay(other); }
  void onTriggerStay(const platform::Contact& other) override;
  void onTriggerExit(const platform::Contact& other) override;

 private:
  platform::Image* bar();
  void hideBar(platform::Image& image);
  void defuse(platform::Image& image);

  bool defused_ = false;
};

}  // namespace game
