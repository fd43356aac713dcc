// Each of the five guns in the player's hands has a shape and a shot of its own: the submachine
// gun the shortest, the sniper the longest and the one with a scope over its receiver, the
// machine gun with a bipod; each flashes at the end of its own barrel and sounds unlike the
// others.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "core/game_modes.hpp"
#include "core/nyx_game_manager.hpp"
#include "menus/nyx_level_selection.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/billboard.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/kit/weapon.hpp"
#include "scenes/catalogue.hpp"
#include "scenes/common/armory.hpp"
#include "scenes/gameplay/gameplay_scene.hpp"
#include "tests/support/fresh_engine.hpp"

namespace scenes::test {
namespace {

using platform::FindMode;
using platform::SceneObject;
using platform::Vec3;

// The reach of a gun's parts in its own space (x right, y up, z along the barrel).
struct Extent {
  // The start values are inside out, so the first corner measured replaces both ends. With no
  // parts measured, length() would stay at -2e9.
  Vec3 low{1e9f};
  Vec3 high{-1e9f};
  float length() const { return high.z - low.z; }
};

// Grows one box round the eight corners of each direct child of "Model". The gun must have that
// child, and each part under it a MeshRenderer, as neither is checked here.
Extent extentOf(const SceneObject& gun) {
  Extent e;
  // Undoing the gun's rotation makes the result independent of how the gun is held or where the
  // player looks.
  const platform::Quat toGun = glm::inverse(gun.rotation());
  const SceneObject* model = gun.findChild("Model");
  for (const SceneObject* part : model->children()) {
    const auto* mesh = part->getComponent<platform::MeshRenderer>();
    // A box spans ±0.5 on each axis; a cylinder 0.5 across and ±1 along its height.
    const float half = mesh->shape() == platform::PrimitiveShape::Cylinder ? 1.0f : 0.5f;
    for (const float x : {-0.5f, 0.5f}) {
      for (const float y : {-half, half}) {
        for (const float z : {-0.5f, 0.5f}) {
          // Scale comes before rotation, so each part is stretched along its own axes. With a y
          // scale of 0.2 a box reaches 0.1 each way from its centre, a cylinder 0.2.
          const Vec3 corner = part->rotation() * (part->lossyScale() * Vec3(x, y, z));
          // Only the gun's position and rotation are taken out, not its scale.
          const Vec3 local = toGun * (part->position() + corner - gun.position());
          e.low = glm::min(e.low, local);
          e.high = glm::max(e.high, local);
        }
      }
    }
  }
  return e;
}

class GunModelsTest : public ::testing::Test {
 protected:
  // Mode 2 and index 1 name the same mode, one counted from one and the other from zero. The guns
  // are looked up after the scene has loaded and run a frame, inactive ones included.
  void SetUp() override {
    registerAll(engine());
    game::setModeNumber(2);
    game::Nyx_LevelSelection::ModeNum() = 1;
    game::Nyx_GameManager::Instance().currentLevel = 1;
    ASSERT_TRUE(engine().scenes().loadImmediately(kGamePlayScene));
    engine().runFrame();
    // The order of guns() becomes the order of carried, and the tests rely on it when they take
    // index 3 for the machine gun and 4 for the sniper.
    for (const Gun& handling : guns()) {
      SceneObject* gun = engine().find(std::string(handling.name), FindMode::IncludeInactive);
      ASSERT_NE(gun, nullptr) << handling.name;
      carried.push_back(gun);
    }
  }
  platform::Engine& engine() { return fresh.engine; }
  // A set drops repeated names, so two guns that differ only in how many parts share a name
  // compare equal here.
  std::set<std::string> partsOf(const SceneObject& gun) {
    std::set<std::string> names;
    for (const SceneObject* part : gun.findChild("Model")->children())
      names.insert(part->name());
    return names;
  }

  platform::test::FreshEngine fresh;
  std::vector<SceneObject*> carried;  // the gun shop's order: carbine, smg, rifle, lmg, sniper
};

TEST_F(GunModelsTest, EachGunHasAShapeOfItsOwn) {
  std::vector<Extent> extents;
  for (SceneObject* gun : carried)
    extents.push_back(extentOf(*gun));
  for (std::size_t a = 0; a < carried.size(); ++a) {
    for (std::size_t b = a + 1; b < carried.size(); ++b) {
      const bool sameParts = partsOf(*carried[a]) == partsOf(*carried[b]);
      // The distances between the two high corners and the two low corners are added: 0.015 and
      // 0.01 make 0.025, which counts as different sizes.
      const bool sameSize = glm::length(extents[a].high - extents[b].high) +
                                glm::length(extents[a].low - extents[b].low) <
                            0.02f;
      EXPECT_FALSE(sameParts && sameSize)
          << carried[a]->name() << " and " << carried[b]->name() << " look alike";
    }
  }
  const auto byLength = [&extents](std::size_t a, std::size_t b) {
    return extents[a].length() < extents[b].length();
  };
  // Indices are sorted rather than the guns, so carried and extents keep matching each other.
  std::array<std::size_t, 5> order{0, 1, 2, 3, 4};
  std::sort(order.begin(), order.end(), byLength);
  EXPECT_EQ(carried[order.front()]->name(), "Smg") << "the submachine gun is the shortest";
  EXPECT_EQ(carried[order.back()]->name(), "Sniper") << "the sniper the longest";

  const SceneObject& sniper = *carried[4];
  const SceneObject* scope = sniper.findChild("Model/Scope");
  ASSERT_NE(scope, nullptr) << "the sniper has its scope";
  // The offset is turned into the gun's space first, so y means above the gun even when it is
  // tilted.
  EXPECT_GT((glm::inverse(sniper.rotation()) * (scope->position() - sniper.position())).y, 0.05f)
      << "over the receiver";
  for (const SceneObject* gun : carried) {
    if (gun != &sniper) {
      EXPECT_EQ(gun->findChild("Model/Scope"), nullptr) << gun->name() << " has no scope";
    }
  }
  EXPECT_TRUE(partsOf(*carried[3]).count("BipodLeft") && partsOf(*carried[3]).count("BipodRight"))
      << "the machine gun stands on a bipod";
}

TEST_F(GunModelsTest, EachGunFlashesAtItsBarrelsEndAndSoundsItsOwnShot) {
  std::set<std::string> clipNames;
  std::vector<const platform::AudioClip*> clips;
  for (SceneObject* gun : carried) {
    SCOPED_TRACE(gun->name());
    auto* weapon = gun->getComponent<platform::Weapon>();
    ASSERT_NE(weapon, nullptr);
    platform::Billboard* flash = weapon->muzzleFlash.get();
    ASSERT_NE(flash, nullptr);
    // Measured the same way as in extentOf, so that z can be compared with the foremost point of
    // the parts.
    const Vec3 at = glm::inverse(gun->rotation()) * (flash->object().position() - gun->position());
    const Extent e = extentOf(*gun);
    EXPECT_NEAR(at.z, e.high.z, 0.03f) << "at the barrel's end";
    EXPECT_LT(flash->size(), 0.3f) << "a small flash";
    ASSERT_TRUE(weapon->shotSound && weapon->shotSound->clip());
    clipNames.insert(weapon->shotSound->clip()->name());
    clips.push_back(weapon->shotSound->clip().get());
    ASSERT_TRUE(weapon->reloadSound && weapon->reloadSound->clip()) << "a reload sounds";
  }
  // Equal names would merge in the set and leave it smaller than the number of guns.
  EXPECT_EQ(clipNames.size(), carried.size()) << "a shot of its own for each gun";
  // Different names could still hold the same sound, so the samples of each pair are compared too.
  for (std::size_t a = 0; a < clips.size(); ++a) {
    for (std::size_t b = a + 1; b < clips.size(); ++b)
      EXPECT_NE(clips[a]->samples(), clips[b]->samples()) << clips[a]->name() << clips[b]->name();
  }
}

}  // namespace
}  // namespace scenes::test
