/*
 * Pulses the alpha of a material by one step per frame, with IsChk holding the direction. The
 * material itself holds the current alpha, and each frame starts from what it reads there.
 */
#include "mission/fence_fader_script.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/material.hpp"

namespace game {

namespace {
constexpr float kStartAlpha = 0.4f;
constexpr float kAlphaStep = 0.1f;
constexpr float kLowestAlpha = 0.2f;
constexpr float kHighestAlpha = 1.0f;
// Tenths added up in floats land a hair off 0.2 and 1; the turn still comes at them.
constexpr float kTurnSlack = 1e-4f;
}  // namespace

// Changes alpha only and keeps the rest of color, so color must be read from the material first.
// Callers have already checked that the material is set.
void FenceFaderScript::write(float alpha) {
  color.a = alpha;
  enemyMaterial->setColor(color);
}

void FenceFaderScript::onStart() {
  if (!enemyMaterial) {
    log().error("FenceFaderScript on '" + object().name() + "' has no material to pulse");
    return;
  }
  color = enemyMaterial->color();
  write(kStartAlpha);
}

void FenceFaderScript::onUpdate() {
  if (!enemyMaterial)
    return;
  color = enemyMaterial->color();
  float a = color.a;
  if (a <= kHighestAlpha && IsChk) {
    a += kAlphaStep;
    write(a);
    alphavalue = a;
    // On reaching the top the code goes on into the falling branch, so that frame writes 1.0 and
    // then 0.9.
    if (a >= kHighestAlpha - kTurnSlack)
      IsChk = false;
    else
      return;
  }
  if (a >= 0.0f && !IsChk) {
    a -= kAlphaStep;
    write(a);
    if (a <= kLowestAlpha + kTurnSlack)
      IsChk = true;
  }
}

}  // namespace game
