#pragma once
// One item of the gun shop: its four bar fill amounts (0 to 1), picture and price.

#include <string>

namespace game {

struct GunSpecs {
  float Damage = 0.0f;
  float Range = 0.0f;
  float Accuracy = 0.0f;
  float MagzinSize = 0.0f;
  std::string GunImage;
  int Price = 0;
};

}  // namespace game
