#pragma once
// The line beside the crosshair when a shot of the player's kills: "ENEMY DOWN", or
// "HEAD SHOT KILL" when the killing shot hit the head. It shows for a moment of game time and
// gives way to the next kill's.

#include <string_view>

#include "platform/engine/component.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/fwd.hpp"

namespace platform {
struct ShotHit;
}

namespace scenes {

inline constexpr std::string_view kKillCallout = "ENEMY DOWN";
inline constexpr std::string_view kHeadShotKillCallout = "HEAD SHOT KILL";

class KillCallout : public platform::Component {
 public:
  platform::Ref<platform::Text> text;  // its object is shown while the callout is up
  double holdSeconds = 1.2;

  bool showing() const { return showing_; }

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  void hit(const platform::ShotHit& shot);
  void setShown(bool on);

  bool showing_ = false;
  double until_ = 0.0;
};

}  // namespace scenes
