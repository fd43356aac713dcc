#pragma once
// The root of the coin overlay: removes the whole overlay, coins and all, a fixed time after it
// started, whatever state its coins are in.

#include "platform/engine/component.hpp"
#include "platform/engine/routine.hpp"

namespace game {

class CoinObjectDestroyScript : public platform::Component {
 protected:
  void onStart() override;

 private:
  platform::Routine TimeDelay();
};

}  // namespace game
