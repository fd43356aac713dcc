/*
 * Draws a button's shine as a stripe that follows a material's texture offset. addShine makes one
 * material per button and gives it to both the shine component and the stripe, and that shared
 * offset is the only link between them. Each late update the stripe reads it, then hides or moves
 * itself.
 */
#include "scenes/common/button_shine.hpp"

#include <algorithm>
#include <memory>

#include "cinematics/ui_animation.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/material.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_rect.hpp"
#include "scenes/common/screen_kit.hpp"

namespace scenes {

namespace {

// Where a sweep starts and ends; at rest the offset stays at the end, just past -0.7.
constexpr float kSweepFrom = 0.7f;
constexpr float kSweepTo = -0.7f;
// Keeps both ends out of the sweep: the stripe shows only for offsets between -0.69 and 0.69.
constexpr float kRestSlack = 0.01f;
constexpr float kStripeWidth = 36.0f;

}  // namespace

void ShineStripe::onLateUpdate() {
  auto* stripe = object().getComponent<platform::Image>();
  auto* layout = object().getComponent<platform::LayoutRect>();
  if (!material || stripe == nullptr || layout == nullptr)
    return;
  const float offset = material->textureOffset(platform::Material::kMainTexture).x;
  const bool sweeping = offset < kSweepFrom - kRestSlack && offset > kSweepTo + kRestSlack;
  stripe->setShown(sweeping);
  if (!sweeping)
    return;
  // The offset falls as the stripe advances: 0.35 gives 0.35 / 1.4 = 0.25, a quarter of the way,
  // and 0 gives half.
  const float along = (kSweepFrom - offset) / (kSweepFrom - kSweepTo);
  layout->setAnchoredPosition({start + along * travel, layout->anchoredPosition().y});
}

void addShine(platform::Button& button) {
  platform::SceneObject& holder = button.object();
  // A button placed on its parent's rect has its size as its size delta.
  const auto* frame = holder.getComponent<platform::LayoutRect>();
  const platform::Vec2 size = frame != nullptr ? frame->sizeDelta() : platform::Vec2(0.0f);
  auto material = std::make_shared<platform::Material>("button-shine");
  // Starts at the resting offset, so the stripe stays hidden until a sweep moves it.
  material->setTextureOffset(platform::Material::kMainTexture, {kSweepTo, 0.0f});

  platform::SceneObject& stripe = placedChild(holder, "Shine", {0.0f, 0.0f, kStripeWidth, size.y});
  auto& light = stripe.addComponent<platform::Image>();
  light.setColor({1.0f, 1.0f, 0.92f, 0.30f});
  light.setRaycastTarget(false);
  light.setShown(false);
  auto& follow = stripe.addComponent<ShineStripe>();
  follow.material = material;
  // A button 200 wide gives a travel of 164, from 18 to 182; one narrower than the stripe gives 0,
  // never a backward sweep.
  follow.travel = std::max(0.0f, size.x - kStripeWidth);
  follow.start = kStripeWidth / 2.0f;

  auto& shine = holder.addComponent<game::UIAnimation>();
  shine.EffectImage = stripe;
  shine.material = material;
  shine.button = button;
}

}  // namespace scenes
