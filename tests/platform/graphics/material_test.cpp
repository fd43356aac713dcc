/*
 * Exercises how mesh renderers hold materials and how a material keeps its colour and texture
 * offsets. Renderers hold shared pointers, so a write through one renderer's material() shows in
 * the others given the same object, while setMaterial affects just the renderer it is called on.
 * The last test loads two scenes in turn and collects what findComponents returns for renderers
 * and lights.
 */
#include "platform/graphics/material.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform {
namespace {

class RendererTest : public ::testing::Test {
 protected:
  MeshRenderer& addRenderer(const std::string& name, std::shared_ptr<Material> material) {
    return engine_.createObject(name).addComponent<MeshRenderer>(PrimitiveShape::Box,
                                                                 std::move(material));
  }

  test::FreshEngine fixture_;
  // Refers into fixture_, so it must stay declared after it: members are initialised in
  // declaration order.
  Engine& engine_ = fixture_.engine;
};

TEST_F(RendererTest, OneChangeReachesEveryRendererSharingTheMaterial) {
  auto fence = std::make_shared<Material>("Fence", Color{1.0f, 0.0f, 0.0f, 1.0f});
  MeshRenderer& left = addRenderer("FenceLeft", fence);
  MeshRenderer& right = addRenderer("FenceRight", fence);
  MeshRenderer& crate = addRenderer("Crate", std::make_shared<Material>("Crate"));

  // Changed through one renderer, as game code that pulses a fence's alpha would.
  left.material()->setColor({1.0f, 0.0f, 0.0f, 0.4f});
  left.material()->setTextureOffset(Material::kMainTexture, {0.25f, 0.0f});

  EXPECT_EQ(right.material()->color(), (Color{1.0f, 0.0f, 0.0f, 0.4f}));
  EXPECT_EQ(right.material()->textureOffset(Material::kMainTexture), Vec2(0.25f, 0.0f));
  EXPECT_EQ(crate.material()->color(), kColorWhite);
  EXPECT_EQ(crate.material()->textureOffset(Material::kMainTexture), Vec2(0.0f));

  // Giving one renderer another material leaves the others on the shared one.
  left.setMaterial(crate.material());
  // The crate and the left fence now share one material, so black shows on the crate, while the
  // right fence keeps the alpha of 0.4 set earlier.
  left.material()->setColor(kColorBlack);
  EXPECT_EQ(crate.material()->color(), kColorBlack);
  EXPECT_EQ(right.material()->color().a, 0.4f);
  EXPECT_EQ(right.material(), fence);
}

TEST_F(RendererTest, RendererWithoutMaterialGetsOneOfItsOwn) {
  auto shared = std::make_shared<Material>("Shared");
  MeshRenderer& a = addRenderer("A", nullptr);
  MeshRenderer& b = addRenderer("B", nullptr);
  MeshRenderer& c = addRenderer("C", shared);
  ASSERT_NE(a.material(), nullptr);
  ASSERT_NE(b.material(), nullptr);
  // Two renderers given null must not end up on one common default, or colouring one would
  // recolour the other.
  EXPECT_NE(a.material(), b.material());

  c.setMaterial(nullptr);
  ASSERT_NE(c.material(), nullptr);
  EXPECT_NE(c.material(), shared);
  // Recolouring the replacement while the other two stay white shows that it is neither the old
  // shared material nor the one A received.
  c.material()->setColor(kColorClear);
  EXPECT_EQ(shared->color(), kColorWhite);
  EXPECT_EQ(a.material()->color(), kColorWhite);
}

TEST(MaterialOffsets, AreKeptPerPropertyName) {
  Material m;
  m.setTextureOffset("_MainTex", {0.5f, 0.0f});
  m.setTextureOffset("_BumpMap", {0.0f, 0.25f});
  m.setTextureOffset("_MainTex", {0.75f, 0.125f});  // replaces, does not add

  struct Case {
    const char* property;
    Vec2 expected;
  };
  const std::vector<Case> cases = {
      {"_MainTex", {0.75f, 0.125f}},
      {"_BumpMap", {0.0f, 0.25f}},
      {"_DetailTex", {0.0f, 0.0f}},  // never offset
      {"_maintex", {0.0f, 0.0f}},    // names are exact
      {"", {0.0f, 0.0f}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(m.textureOffset(c.property), c.expected) << c.property;
  // Three writes under two names leave two entries, and the lookups of unknown names in the loop
  // above must not have added more.
  EXPECT_EQ(m.textureOffsets().size(), 2u);
}

// A front end finds what to draw with engine.findComponents<T>(): the renderers and lights of
// loaded scenes on active objects, enabled, and nothing of a scene that was unloaded.
TEST_F(RendererTest, FrontEndSeesTheDrawablesOfLoadedScenesOnly) {
  engine_.scenes().registerScene("Menu", 0, [](Engine& e) {
    e.createObject("Logo").addComponent<MeshRenderer>(PrimitiveShape::Plane);
    e.createObject("Sun").addComponent<Light>(LightKind::Directional);
  });
  engine_.scenes().registerScene("Level", 1, [](Engine& e) {
    e.createObject("Crate").addComponent<MeshRenderer>(PrimitiveShape::Box);
    e.createObject("Ball").addComponent<MeshRenderer>(PrimitiveShape::Sphere);
    e.createObject("Hidden").addComponent<MeshRenderer>(PrimitiveShape::Capsule);
    e.createObject("Lamp").addComponent<Light>(LightKind::Point);
  });
  // Lists renderers before lights, so the expected vectors depend on this order as well as on the
  // order findComponents returns.
  const auto drawn = [&] {
    std::vector<std::string> names;
    for (auto* r : engine_.findComponents<MeshRenderer>())
      names.push_back(r->object().name());
    for (auto* l : engine_.findComponents<Light>())
      names.push_back(l->object().name());
    return names;
  };

  ASSERT_TRUE(engine_.scenes().loadImmediately("Menu"));
  EXPECT_EQ(drawn(), (std::vector<std::string>{"Logo", "Sun"}));

  ASSERT_TRUE(engine_.scenes().loadScene("Level"));
  // Menu's objects are checked right after loadImmediately, but loadScene gets a frame before
  // Level's objects are looked up.
  engine_.runFrame();
  engine_.find("Hidden")->setActive(false);
  engine_.find("Ball")->getComponent<MeshRenderer>()->setEnabled(false);
  // Of Level's four drawables, Hidden drops out through its inactive object and Ball through its
  // disabled component. Logo and Sun must be gone because Menu was unloaded.
  EXPECT_EQ(drawn(), (std::vector<std::string>{"Crate", "Lamp"}));
}

}  // namespace
}  // namespace platform
