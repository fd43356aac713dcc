// What a frame of the scene draws, read without a window: what the camera sees and what it
// culls, the order of the draws, the air's fog and snow, sparks, soldiers and their poses, and
// terrains with their trees.

#include "app/render/scene_view.hpp"

#include "app/render/soldier_figure.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/render/billboard_pass.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/graphics/atmosphere.hpp"
#include "platform/graphics/billboard.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/figure_pose.hpp"
#include "platform/graphics/heightfield.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/particle_effect.hpp"
#include "platform/graphics/render_world.hpp"
#include "platform/graphics/terrain.hpp"
#include "tests/support/fresh_engine.hpp"

namespace app {
namespace {

using platform::Color;
using platform::PrimitiveShape;
using platform::SceneObject;
using platform::Vec3;

constexpr Color kSky{0.20f, 0.30f, 0.55f, 1.0f};
constexpr Color kRed{0.8f, 0.1f, 0.1f, 1.0f};

// A camera at the origin looking down +z under a sky of kSky, and a sun.
class SceneViewTest : public ::testing::Test {
 protected:
  SceneViewTest() {
    SceneObject& eye = engine().createObject("Main Camera");
    eye.setTag(std::string(platform::Camera::kMainCameraTag));
    eye.addComponent<platform::Camera>().setClearColor(kSky);
    SceneObject& sun = engine().createObject("Sun");
    sun.setLocalEulerAngles({50.0f, -30.0f, 0.0f});
    sun.addComponent<platform::Light>(platform::LightKind::Directional);
  }

  platform::Engine& engine() { return fresh_.engine; }
  SceneObject& box(Vec3 at, Vec3 size, Color colour = kRed) {
    SceneObject& o = engine().createObject("Box");
    o.setLocalPosition(at);
    o.setLocalScale(size);
    o.addComponent<platform::MeshRenderer>(PrimitiveShape::Box,
                                           std::make_shared<platform::Material>("Paint", colour));
    return o;
  }
  // The view of the world as it stands, `frames` frames on.
  const SceneView& look(int frames = 0) {
    engine().runFrames(static_cast<std::uint64_t>(frames));
    view_.build(engine().system<platform::RenderWorld>(), engine().time().time(), 16.0f / 9.0f,
                settings_);
    return view_;
  }
  // What the camera's pass draws.
  std::vector<SceneDraw> drawn() {
    std::vector<SceneDraw> out;
    const Vec3 eye = view_.eye();
    view_.select(
        view_.viewProj(), [](const SceneItem&) { return true; }, &eye, out);
    return out;
  }
  // The item each draw stands for.
  std::vector<const SceneItem*> drawnItems() {
    std::vector<const SceneItem*> out;
    for (const SceneDraw& d : drawn())
      out.push_back(&view_.items()[d.item]);
    return out;
  }

  platform::test::FreshEngine fresh_;
  RenderSettings settings_;
  SceneView view_;
};

TEST_F(SceneViewTest, WithoutACameraNothingIsDrawn) {
  engine().destroy(*engine().find("Main Camera"));
  box({0.0f, 0.0f, 5.0f}, Vec3(1.0f));
  EXPECT_FALSE(look(1).hasCamera());
  EXPECT_TRUE(view_.items().empty());
}

// Culling tests each thing's bounding sphere: a long wall whose middle is behind the camera
// still shows where it reaches into view, and things wholly behind are left out.
TEST_F(SceneViewTest, CullingKeepsWhatReachesIntoViewAndDropsWhatIsBehind) {
  SceneObject& wall = box({3.0f, 0.0f, -10.0f}, {1.0f, 1.0f, 30.0f});
  for (int i = 0; i < 20; ++i)
    box({static_cast<float>(i), 0.0f, -5.0f - static_cast<float>(i)}, Vec3(1.0f));
  look();
  EXPECT_EQ(view_.items().size(), 21u);
  const auto items = drawnItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->model, wall.localToWorld());
  EXPECT_EQ(items[0]->color, kRed);
  EXPECT_EQ(view_.clearColor(), kSky);
}

// Opaque things go first, see-through ones after, the ground last of the opaque; round things
// far off take their coarse mesh, and a run of one mesh stays together for one draw call.
TEST_F(SceneViewTest, DrawsGoOpaqueThenGroundThenSeeThroughInRunsOfOneMesh) {
  box({0.0f, 0.0f, 6.0f}, Vec3(1.0f), {0.2f, 0.4f, 0.9f, 0.5f});  // glass
  box({-1.0f, 0.0f, 8.0f}, Vec3(1.0f));
  SceneObject& ground = engine().createObject("Ground");
  ground.setLocalPosition({-8.0f, -2.0f, 0.0f});
  platform::Heightfield grid;
  grid.columns = grid.rows = 3;
  grid.spacing = 8.0f;
  grid.heights.assign(9, 0.0f);
  auto& terrain = ground.addComponent<platform::Terrain>();
  terrain.setHeightfield(grid);
  SceneObject& ball = engine().createObject("Ball");
  ball.setLocalPosition({0.0f, 0.0f, 40.0f});
  ball.addComponent<platform::MeshRenderer>(PrimitiveShape::Sphere);
  box({1.0f, 0.0f, 9.0f}, Vec3(1.0f));
  look();
  const std::vector<SceneDraw> draws = drawn();
  ASSERT_EQ(draws.size(), 5u);
  const auto name = [this](const SceneDraw& d) -> std::string {
    const SceneItem& item = view_.items()[d.item];
    if (item.seeThrough())
      return "glass";
    if (item.ground)
      return "ground";
    return d.mesh.source == MeshKey::Source::CoarsePrimitive ? "far ball" : "box";
  };
  std::vector<std::string> order;
  for (const SceneDraw& d : draws)
    order.push_back(name(d));
  EXPECT_EQ(order, (std::vector<std::string>{"box", "box", "far ball", "ground", "glass"}));
  EXPECT_EQ(draws[3].mesh.terrain, terrain.renderProxy());
  EXPECT_EQ(draws[2].mesh.shape, PrimitiveShape::Sphere);
}

// The air: no fog and no snow unless a scene asks; fog turns the sky its colour; snow falls in
// flakes round the eye that move with time; an effect on the air's own object is that snow and
// throws no sparks, while one elsewhere does.
TEST_F(SceneViewTest, FogAndSnowOnlyWhereTheSceneAsksAndTheSnowFalls) {
  look();
  EXPECT_EQ(view_.fogScale(), 0.0f);
  EXPECT_EQ(view_.snowflakes(), 0);
  SceneObject& airObject = engine().createObject("Air");
  auto& air = airObject.addComponent<platform::Atmosphere>();
  const Color fog{0.7f, 0.2f, 0.7f, 1.0f};
  air.setFog(fog, 5.0f, 45.0f);
  look();
  EXPECT_EQ(view_.clearColor(), fog) << "in fog the sky is the fog's colour";
  EXPECT_FLOAT_EQ(view_.fogStart(), 5.0f);
  EXPECT_FLOAT_EQ(view_.fogScale(), 1.0f / 40.0f);
  EXPECT_EQ(view_.snowflakes(), 0) << "fog alone brings no snow";

  air.setSnowfall(1.0f);
  look();
  EXPECT_EQ(view_.snowflakes(), 1500);
  std::vector<platform::Mat4> flakes;
  for (const SceneItem& item : view_.items()) {
    if (item.unlit)  // only flakes go unlit
      flakes.push_back(item.model);
  }
  ASSERT_EQ(flakes.size(), 1500u);
  for (const platform::Mat4& m : flakes) {
    const Vec3 p(m[3]);
    EXPECT_LE(std::max(std::abs(p.x), std::abs(p.z)), 14.0f + 1e-3f) << "round the eye";
  }
  look(30);
  int moved = 0;
  int k = 0;
  for (const SceneItem& item : view_.items()) {
    if (item.unlit)
      moved += item.model[3] != flakes[static_cast<std::size_t>(k++)][3] ? 1 : 0;
  }
  EXPECT_EQ(moved, 1500) << "half a second later every flake has fallen on";
  air.setSnowfall(0.0f);
  EXPECT_EQ(look().snowflakes(), 0);

  airObject.addComponent<platform::ParticleEffect>();
  const std::size_t before = look().items().size();
  engine().createObject("Fire").addComponent<platform::ParticleEffect>();
  EXPECT_EQ(look().items().size(), before + 24) << "sparks from the other effect only";
}

// Out of doors (there is ground) the sky is a gradient from a lighter horizon to the camera's
// colour, and a haze fades the far half of what is drawn into the horizon; a fog of the scene's
// own is kept, but never ends beyond the far plane, so the far plane never shows. Indoors the
// camera's flat colour and clear air.
TEST_F(SceneViewTest, OutOfDoorsTheSkyIsAGradientAndTheFarFadesIntoIt) {
  look();
  EXPECT_FALSE(view_.hasSky());
  EXPECT_EQ(view_.fogScale(), 0.0f);
  platform::Heightfield flat;
  flat.columns = flat.rows = 4;
  flat.spacing = 4.0f;
  flat.heights.assign(16, 0.0f);
  engine().createObject("Ground").addComponent<platform::Terrain>().setHeightfield(flat);
  look();
  ASSERT_TRUE(view_.hasSky());
  EXPECT_EQ(view_.skyZenith(), kSky);
  EXPECT_GT(view_.skyHorizon().r, kSky.r) << "the horizon is lighter";
  EXPECT_EQ(view_.fogColor(), view_.skyHorizon()) << "the haze is the horizon's colour";
  const float far = 1000.0f;  // the camera's own far plane, drawn whole here
  const float end = view_.fogStart() + 1.0f / view_.fogScale();
  EXPECT_GT(view_.fogStart(), far * 0.3f) << "the near stays clear";
  EXPECT_LE(end, far) << "all faded before the far plane";

  const Color fog{0.7f, 0.2f, 0.7f, 1.0f};
  engine().createObject("Air").addComponent<platform::Atmosphere>().setFog(fog, 10.0f, 5000.0f);
  look();
  EXPECT_EQ(view_.skyHorizon(), fog);
  EXPECT_FLOAT_EQ(view_.fogStart(), 10.0f);
  EXPECT_LE(view_.fogStart() + 1.0f / view_.fogScale(), far) << "a fog ends by the far plane";
}

// With two cascades the sun's map has a small box round the eye and the wide one ahead; what
// lies wholly beyond the wide box is drawn without looking at the map at all.
TEST_F(SceneViewTest, ShadowCascadesAndWhatIsBeyondTheirReach) {
  engine().find("Sun")->getComponent<platform::Light>()->setCastsShadows(true);
  settings_.shadowMapSize = 512;
  settings_.shadowDistance = 40.0f;
  settings_.shadowCascades = 2;
  box({0.0f, 0.0f, 5.0f}, Vec3(1.0f));
  box({0.0f, 0.0f, 300.0f}, Vec3(1.0f));
  look();
  ASSERT_EQ(view_.shadowCascades(), 2);
  const auto reach = [](const platform::Mat4& box) {
    return glm::length(Vec3(box[0])) > 0.0f ? 1.0f / glm::length(Vec3(box[0])) : 0.0f;
  };
  EXPECT_LT(reach(view_.cascade(0)), reach(view_.cascade(1))) << "the first box is the smaller";
  const std::vector<SceneDraw> draws = drawn();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_FALSE(draws[0].shadowed) << "the far box comes first, with no shadow to look up";
  EXPECT_TRUE(draws[1].shadowed);
  settings_.shadowCascades = 1;
  EXPECT_EQ(look().shadowCascades(), 1);
  settings_.shadowMapSize = 0;
  EXPECT_FALSE(look().hasShadows());
}

// Soldiers: a figure is drawn as parts on its object in its side's uniform, all of them up close
// and a few blocks far off, its shadow cast by blocks of its own; walking moves its legs from
// one frame to the next, standing does not, and the dead fall to the ground.
TEST_F(SceneViewTest, FiguresArePosedByWhatTheyAreDoing) {
  SceneObject& soldier = engine().createObject("Soldier");
  soldier.setLocalPosition({0.0f, -0.9f, 3.0f});
  auto& pose = soldier.addComponent<platform::FigurePose>(platform::FigureUniform::Enemy);
  auto& anim = soldier.addComponent<platform::Animator>(std::vector<std::string>{"isWalk"});
  const auto parts = [this] {
    std::vector<platform::Mat4> out;
    for (const SceneItem* item : drawnItems())
      out.push_back(item->model);
    return out;
  };
  const auto wears = [this](Color c) {
    const auto items = drawnItems();
    return std::any_of(items.begin(), items.end(),
                       [c](const SceneItem* i) { return i->color == c; });
  };
  look();
  const std::vector<platform::Mat4> standing = parts();
  EXPECT_GE(standing.size(), 16u) << "boots, shins, thighs, trunk, arms, hands, head, beret, rifle";
  int casters = 0;
  for (const SceneItem& item : view_.items())
    casters += item.castsShadow ? 1 : 0;
  EXPECT_EQ(casters, 4) << "two legs, the trunk and the head cast the shadow";
  for (const SceneItem* item : drawnItems())
    EXPECT_FALSE(item->castsShadow) << "a shadow's blocks are not drawn";
  EXPECT_TRUE(wears(uniformOf(platform::FigureUniform::Enemy).tunic));
  EXPECT_TRUE(wears(uniformOf(platform::FigureUniform::Enemy).headgear)) << "the red beret";
  look(15);
  EXPECT_EQ(parts(), standing) << "standing still";

  anim.setBool("isWalk", true);
  look(1);
  const std::vector<platform::Mat4> a = parts();
  look(10);
  EXPECT_NE(parts(), a) << "walking moves its limbs";

  soldier.setLocalPosition({0.0f, -0.9f, 60.0f});
  look();
  EXPECT_LE(drawnItems().size(), 9u) << "far off, a few blocks";
  EXPECT_TRUE(wears(uniformOf(platform::FigureUniform::Enemy).tunic));
  soldier.setLocalPosition({0.0f, -0.9f, 3.0f});

  // A soldier killed falls over its time: upright as it is hit, on its way down a third of a
  // second on, lying low once the fall is over, and still from then on.
  anim.setEnabled(false);
  pose.setActivity(platform::FigureActivity::Dead);
  const auto highest = [this, &soldier] {
    float top = -1.0f;
    for (const SceneItem& item : view_.items())
      top = std::max(top, item.model[3].y - soldier.position().y);
    return top;
  };
  look();
  const float upright = highest();
  EXPECT_GT(upright, 1.7f) << "the fall begins upright";
  look(20);
  EXPECT_GT(highest(), 0.6f) << "a third of a second on it is still falling";
  EXPECT_LT(highest(), upright - 0.1f) << "but on its way down";
  look(25);
  for (const SceneItem& item : view_.items())
    EXPECT_LT(std::abs(item.model[3].y - soldier.position().y), 0.45f) << "the dead lie low";
  const std::vector<platform::Mat4> lying = parts();
  look(30);
  EXPECT_EQ(parts(), lying) << "and lie still";
  pose.setUniform(platform::FigureUniform::Friend);
  look();
  EXPECT_TRUE(wears(uniformOf(platform::FigureUniform::Friend).tunic)) << "a friend's tunic";
  EXPECT_FALSE(wears(uniformOf(platform::FigureUniform::Enemy).headgear)) << "and no beret";
}

// A flash is drawn for as long as it was flashed for and not a frame longer, at its object's
// place and size, held by a pause; each corner of its picture is spread along the eye's own
// right and up, so it always faces the camera.
TEST_F(SceneViewTest, AFlashShowsForItsFewFramesFacingTheEye) {
  SceneObject& muzzle = engine().createObject("Muzzle");
  muzzle.setLocalPosition({0.3f, -0.2f, 2.0f});
  auto& flash = muzzle.addComponent<platform::Billboard>();
  flash.setSize(0.2f);
  EXPECT_TRUE(look().billboards().empty()) << "not flashed, not drawn";
  flash.flash(0.05);
  ASSERT_EQ(look().billboards().size(), 1u);
  EXPECT_EQ(view_.billboards()[0].position, muzzle.position());
  EXPECT_FLOAT_EQ(view_.billboards()[0].size, 0.2f);
  EXPECT_EQ(look(2).billboards().size(), 1u) << "two frames on it still shows";
  engine().time().setScale(0.0f);
  EXPECT_EQ(look(30).billboards().size(), 1u) << "a pause holds it";
  engine().time().setScale(1.0f);
  EXPECT_TRUE(look(2).billboards().empty()) << "past its time it is gone";

  flash.flash(0.05);
  look();
  std::vector<BillboardPass::Vertex> corners;
  BillboardPass::corners(view_, corners);
  ASSERT_EQ(corners.size(), 6u) << "two triangles";
  for (const BillboardPass::Vertex& v : corners) {
    const Vec3 off = Vec3(v.position[0], v.position[1], v.position[2]) - muzzle.position();
    EXPECT_NEAR(glm::dot(off, glm::cross(view_.eyeRight(), view_.eyeUp())), 0.0f, 1e-5f)
        << "flat across the eye's view";
    EXPECT_NEAR(std::abs(glm::dot(off, view_.eyeRight())), 0.1f, 1e-5f) << "half its size";
    EXPECT_NEAR(std::abs(glm::dot(off, view_.eyeUp())), 0.1f, 1e-5f);
  }
  muzzle.setActive(false);
  EXPECT_TRUE(look().billboards().empty()) << "hidden with its object";
}

// Two terrains in one frame: each its own ground (by its proxy) with its own trees.
TEST_F(SceneViewTest, EachTerrainIsItsOwnGroundWithItsOwnTrees) {
  platform::Heightfield hills;
  hills.columns = hills.rows = 12;
  hills.spacing = 3.0f;
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 12; ++c)
      hills.heights.push_back(static_cast<float>((r + c) % 4));
  std::vector<platform::RenderProxyId> ids;
  for (float x : {-30.0f, 0.0f}) {
    SceneObject& ground = engine().createObject("Ground");
    ground.setLocalPosition({x, -3.0f, 2.0f});
    auto& terrain = ground.addComponent<platform::Terrain>();
    terrain.setHeightfield(hills);
    terrain.setDetailResolution(platform::Terrain::kMaxDetailResolution, 16);
    ids.push_back(terrain.renderProxy());
  }
  look();
  std::vector<platform::RenderProxyId> grounds;
  int trunks = 0;
  for (const SceneItem& item : view_.items()) {
    if (item.ground)
      grounds.push_back(item.mesh.terrain);
    trunks += item.mesh.shape == PrimitiveShape::Cylinder ? 1 : 0;
  }
  EXPECT_EQ(grounds, ids);
  const auto* world = &engine().system<platform::RenderWorld>();
  const std::size_t trees = world->find(ids[0])->terrain().trees.size();
  EXPECT_GT(trees, 0u);
  EXPECT_EQ(trunks, static_cast<int>(2 * trees));
}

}  // namespace
}  // namespace app
