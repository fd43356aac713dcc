#pragma once
// Makes the fence throb: its material's alpha starts at 0.4, falls by 0.1 a frame to 0.2, rises
// by 0.1 a frame to about 1, and falls again, for ever. The step is per frame, so the pulse
// follows the frame rate, and every object sharing the material throbs with it.

#include <memory>

#include "platform/engine/color.hpp"
#include "platform/engine/component.hpp"

namespace platform {
class Material;
}

namespace game {

class FenceFaderScript : public platform::Component {
 public:
  std::shared_ptr<platform::Material> enemyMaterial;
  bool IsChk = false;  // true while the alpha rises
  platform::Color color;
  float alphavalue = 0.0f;  // the last alpha reached while rising

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void write(float alpha);
};

}  // namespace game
