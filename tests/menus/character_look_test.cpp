// The chosen character's look on the player's body: the one selected when it is owned, the free
// one otherwise.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/preferences.hpp"
#include "menus/character_look.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "tests/support/fresh_engine.hpp"

namespace game::test {
namespace {

// What a test needs to check after the frame: the materials on offer, indexed by character number,
// and the two renderers. The renderers are plain pointers into the engine's objects, so a Body
// must not be used after its engine is gone.
struct Body {
  std::vector<std::shared_ptr<platform::Material>> looks;
  platform::MeshRenderer* torso = nullptr;
  platform::MeshRenderer* legs = nullptr;
};

// Builds the player and runs the single frame in which the look is applied, so the preferences
// have to be set before this call.
Body makeBody(platform::Engine& engine) {
  Body body;
  // Three materials cover characters 0 to 2 only. They are all default-made, so the tests tell
  // them apart by pointer, not by content.
  for (int i = 0; i < 3; ++i)
    body.looks.push_back(std::make_shared<platform::Material>());
  platform::SceneObject& player = engine.createObject("Player");
  platform::SceneObject& torso = player.createChild("Torso");
  body.torso = &torso.addComponent<platform::MeshRenderer>();
  body.legs = &player.createChild("Legs").addComponent<platform::MeshRenderer>();
  auto& look = player.addComponent<CharacterLook>();
  look.CharacterMaterials = body.looks;
  look.renderers = {*body.torso, *body.legs};
  // The materials and renderers are filled in above, before this frame runs the component.
  engine.runFrame();
  return body;
}

TEST(CharacterLookTest, ThePlayerWearsTheSelectedCharacterWhenItIsOwned) {
  platform::test::FreshEngine fresh;
  Preferences::Instance()->character2Unlock(1);
  Preferences::Instance()->CharacterID(2);
  Body body = makeBody(fresh.engine);
  EXPECT_EQ(body.torso->material(), body.looks[2]);
  EXPECT_EQ(body.legs->material(), body.looks[2]);
}

TEST(CharacterLookTest, ACharacterSelectedButNeverBoughtIsNotWorn) {
  platform::test::FreshEngine fresh;
  // No unlock is stored for character 1, so material 0 is expected although looks[1] exists.
  Preferences::Instance()->CharacterID(1);
  Body body = makeBody(fresh.engine);
  EXPECT_EQ(body.torso->material(), body.looks[0]);
  EXPECT_EQ(
      fresh.engine.log().count("The chosen character 1 is not owned; character 0 is used instead"),
      1u);
}

TEST(CharacterLookTest, ASelectionWithoutAMaterialWearsTheFirstCharacterWithALine) {
  platform::test::FreshEngine fresh;
  // Character 4 is owned here, so the fallback comes from the missing material: index 4 is past
  // the three looks.
  Preferences::Instance()->character4Unlock(1);
  Preferences::Instance()->CharacterID(4);
  Body body = makeBody(fresh.engine);
  EXPECT_EQ(body.torso->material(), body.looks[0]);
  EXPECT_EQ(fresh.engine.log().count(
                "CharacterLook has no material for character 4; the player wears character 0"),
            1u);
}

}  // namespace
}  // namespace game::test
