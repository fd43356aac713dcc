// Aiming down the sights: the held gun's zoom eased in while the aim control is held and out when
// it is let go, the look slowed by as much, the scope up only for a scoped gun once zoomed in, and
// nothing for a dead player or a frozen game.

#include "platform/kit/aim_down_sights.hpp"

#include <gtest/gtest.h>

#include "kit_fixture.hpp"
#include "platform/graphics/camera.hpp"

namespace platform::test {
namespace {

class AimTest : public KitTest {
 protected:
  AimTest() {
    floor();
    p = player();
    camera = &p.view->addComponent<Camera>();
    camera->setFieldOfView(60.0f);
    sights = &p.root->addComponent<AimDownSights>();
    p.rifle->aimZoom = 2.0f;
    frames(1);
  }
  void aim(bool on) { input().setHeld(InputButton::Aim, on); }

  Player p;
  Camera* camera = nullptr;
  AimDownSights* sights = nullptr;
};

TEST_F(AimTest, HoldingAimZoomsToTheGunsZoomAndSlowsTheLookAsMuch) {
  aim(true);
  frames(1);
  EXPECT_TRUE(sights->aiming());
  EXPECT_GT(sights->zoom(), 1.0f);
  EXPECT_LT(sights->zoom(), 2.0f) << "eased in, not at once";
  run(sights->easeSeconds + 0.05);
  EXPECT_FLOAT_EQ(sights->zoom(), 2.0f);
  EXPECT_FLOAT_EQ(camera->zoom(), 2.0f);
  EXPECT_NEAR(camera->fieldOfView(), zoomedFieldOfView(60.0f, 2.0f), 1e-4f);
  EXPECT_LT(camera->fieldOfView(), 35.0f);
  // A look of 10 degrees turns the zoomed view by 5.
  const float yaw = p.body->yaw();
  input().addLook({10.0f, 0.0f});
  frames(1);
  EXPECT_NEAR(p.body->yaw() - yaw, 5.0f, 1e-3f);
  EXPECT_FALSE(sights->scoped()) << "the rifle has no scope";

  aim(false);
  run(sights->easeSeconds + 0.05);
  EXPECT_FALSE(sights->aiming());
  EXPECT_FLOAT_EQ(camera->zoom(), 1.0f);
  EXPECT_FLOAT_EQ(p.body->lookScale, 1.0f);
}

TEST_F(AimTest, AScopedGunShowsItsScopeOnlyOnceZoomedIn) {
  p.rifle->scope = true;
  p.rifle->aimZoom = 4.0f;
  aim(true);
  frames(1);
  EXPECT_FALSE(sights->scoped()) << "still zooming";
  run(sights->easeSeconds);
  EXPECT_TRUE(sights->scoped());
  aim(false);
  frames(1);
  EXPECT_FALSE(sights->scoped());
}

TEST_F(AimTest, ADeadPlayerOrAFrozenGameDoesNotAim) {
  engine().time().setScale(0.0f);
  aim(true);
  frames(5);
  EXPECT_FALSE(sights->aiming());
  EXPECT_FLOAT_EQ(camera->zoom(), 1.0f);
  engine().time().setScale(1.0f);
  DamageInfo hit;
  hit.amount = 1000.0f;
  p.health->takeDamage(hit);
  frames(5);
  EXPECT_FALSE(sights->aiming());
  EXPECT_FLOAT_EQ(camera->zoom(), 1.0f);
}

}  // namespace
}  // namespace platform::test
