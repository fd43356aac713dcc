#pragma once
// What the coin service asks of the mission being played: the double mission reward. The
// mission manager implements it and registers itself here when it is created, so the coin
// service reaches the mission without naming its types, and the menus library does not depend
// on the mission library (which depends on this one).

#include "platform/engine/component.hpp"

namespace game {

class MissionRewardApi : public platform::Component {
 public:
  // Adds twice the current level's reward to the coin balance.
  virtual void CoinsDoubleFunction() = 0;
  // Whether CoinsDoubleFunction would pay now: the mission was won and its double reward has not
  // been paid yet. A video that completes when it would not pays its own reward instead.
  virtual bool doubleRewardOpen() const = 0;

  // The mission manager registered last in this run, or null when there is none (outside the
  // gameplay scene, or once its scene has been unloaded).
  static MissionRewardApi* Registered();

 protected:
  void RegisterAsMission();
};

}  // namespace game
