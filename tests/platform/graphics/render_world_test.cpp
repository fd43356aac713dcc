// The render world as a front end reads it: one proxy for each visible component while it is
// live, stale ids after it goes, poses and looks brought up to date by a refresh, and the
// cameras, the sun and the air picked as the front end draws them.

#include "platform/graphics/render_world.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/graphics/atmosphere.hpp"
#include "platform/graphics/billboard.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/figure_pose.hpp"
#include "platform/graphics/graphics_settings.hpp"
#include "platform/graphics/heightfield.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/particle_effect.hpp"
#include "platform/graphics/terrain.hpp"
#include "tests/support/fresh_engine.hpp"

namespace platform {
namespace {

class RenderWorldTest : public ::testing::Test {
 protected:
  RenderWorld& world() {
    RenderWorld& w = fresh_.engine.system<RenderWorld>();
    w.refresh();
    return w;
  }
  SceneObject& object(const std::string& name, SceneObject* parent = nullptr) {
    return fresh_.engine.createObject(name, parent);
  }
  // A 9 x 9 grid, 2 m apart, flat at 0 with a hill of 4 m in the middle.
  static Heightfield hill() {
    Heightfield grid;
    grid.columns = grid.rows = 9;
    grid.spacing = 2.0f;
    grid.heights.assign(81, 0.0f);
    for (int r = 2; r < 7; ++r)
      for (int c = 2; c < 7; ++c)
        grid.heights[static_cast<std::size_t>(r * 9 + c)] = 4.0f;
    return grid;
  }

  test::FreshEngine fresh_;
};

struct KindCase {
  const char* what;
  RenderKind kind;
  std::function<Component&(SceneObject&)> add;
  std::function<RenderProxyId(const Component&)> proxy;
};

template <class T>
KindCase kindCase(const char* what, RenderKind kind) {
  return {what, kind, [](SceneObject& o) -> Component& { return o.addComponent<T>(); },
          [](const Component& c) { return static_cast<const T&>(c).renderProxy(); }};
}

// Every visible kind: while the component is enabled on an active object it has a proxy of its
// kind, and disabling it, deactivating its object or destroying it takes the proxy away for good.
TEST_F(RenderWorldTest, EveryVisibleComponentHasAProxyExactlyWhileItIsLive) {
  const KindCase cases[] = {
      kindCase<MeshRenderer>("mesh", RenderKind::Mesh),
      kindCase<Terrain>("terrain", RenderKind::Terrain),
      kindCase<Light>("light", RenderKind::Light),
      kindCase<Camera>("camera", RenderKind::Camera),
      kindCase<Atmosphere>("air", RenderKind::Air),
      kindCase<ParticleEffect>("particles", RenderKind::Particles),
      kindCase<FigurePose>("figure", RenderKind::Figure),
      kindCase<Billboard>("billboard", RenderKind::Billboard),
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& parent = object("Parent");
    SceneObject& o = object("Thing", &parent);
    Component& component = c.add(o);
    const RenderProxyId first = c.proxy(component);
    ASSERT_FALSE(first.isNone());
    ASSERT_NE(world().find(first), nullptr);
    EXPECT_EQ(world().find(first)->kind(), c.kind);
    EXPECT_EQ(world().proxies(c.kind).size(), 1u);

    component.setEnabled(false);
    EXPECT_TRUE(c.proxy(component).isNone());
    EXPECT_FALSE(world().contains(first)) << "a disabled component is not seen";
    component.setEnabled(true);
    const RenderProxyId second = c.proxy(component);
    EXPECT_TRUE(world().contains(second));
    EXPECT_NE(second, first) << "a new proxy, never the old id again";
    EXPECT_FALSE(world().contains(first));

    parent.setActive(false);
    EXPECT_FALSE(world().contains(second)) << "an inactive parent hides it";
    EXPECT_TRUE(world().proxies(c.kind).empty());
    parent.setActive(true);
    const RenderProxyId third = c.proxy(component);
    EXPECT_TRUE(world().contains(third));

    fresh_.engine.destroy(parent);
    fresh_.engine.runFrame();
    EXPECT_FALSE(world().contains(third)) << "destroyed with its object";
    EXPECT_EQ(world().find(third), nullptr);
    EXPECT_EQ(world().size(), 0u);
  }
}

// A slot is used again after its proxy goes, under the next generation: an id kept by a front
// end from before reads as gone, not as the newcomer.
TEST_F(RenderWorldTest, AStaleIdNeverNamesTheThingThatTookItsSlot) {
  SceneObject& a = object("A");
  const RenderProxyId old = a.addComponent<MeshRenderer>().renderProxy();
  fresh_.engine.destroy(a);
  fresh_.engine.runFrame();
  SceneObject& b = object("B");
  auto& light = b.addComponent<Light>();
  const RenderProxyId reused = light.renderProxy();
  EXPECT_EQ(reused.index, old.index) << "the freed slot is taken again";
  EXPECT_NE(reused.generation, old.generation);
  EXPECT_FALSE(world().contains(old));
  EXPECT_EQ(world().find(old), nullptr);
  ASSERT_NE(world().find(reused), nullptr);
  EXPECT_EQ(world().find(reused)->kind(), RenderKind::Light);
  EXPECT_FALSE(world().contains(RenderProxyId{}));
  EXPECT_FALSE(world().contains(RenderProxyId{reused.index + 100, 0}));
}

// Poses are read when a reader refreshes, and then only for what moved: a parent's move reaches
// its children's proxies, and the kept pose is the object's own.
TEST_F(RenderWorldTest, ARefreshBringsEveryMovedThingsPoseUpToDate) {
  SceneObject& base = object("Base");
  SceneObject& arm = object("Arm", &base);
  arm.setLocalPosition({0.0f, 2.0f, 0.0f});
  const RenderProxyId id = arm.addComponent<MeshRenderer>().renderProxy();
  SceneObject& still = object("Still");
  still.setLocalPosition({5.0f, 0.0f, 0.0f});
  const RenderProxyId stillId = still.addComponent<MeshRenderer>().renderProxy();
  EXPECT_EQ(world().find(id)->position, Vec3(0.0f, 2.0f, 0.0f));

  RenderWorld& w = fresh_.engine.system<RenderWorld>();
  base.setLocalPosition({10.0f, 0.0f, 0.0f});
  base.setLocalEulerAngles({0.0f, 90.0f, 0.0f});
  EXPECT_EQ(w.find(id)->position, Vec3(0.0f, 2.0f, 0.0f)) << "not read until a refresh";
  w.refresh();
  const RenderProxy& moved = *w.find(id);
  EXPECT_EQ(moved.position, arm.position());
  EXPECT_EQ(moved.rotation, arm.rotation());
  EXPECT_EQ(moved.model, arm.localToWorld());
  EXPECT_NEAR(glm::dot(moved.forward(), kVecRight), 1.0f, 1e-5f);
  EXPECT_EQ(w.find(stillId)->position, Vec3(5.0f, 0.0f, 0.0f));

  // Taken out from under its parent, it stays where it stood in the world.
  arm.setParent(nullptr);
  w.refresh();
  EXPECT_EQ(w.find(id)->model, arm.localToWorld());
}

// Looks follow their components: a shared material's change reaches every renderer using it, a
// texture makes a pattern, a light and an air carry their values, a camera that follows the
// player's field of view shows the player's choice, a particle effect whether it plays.
TEST_F(RenderWorldTest, LooksFollowTheirComponentsAndSharedMaterials) {
  auto paint = std::make_shared<Material>("Paint", Color{0.2f, 0.4f, 0.6f, 1.0f});
  auto& left = object("Left").addComponent<MeshRenderer>(PrimitiveShape::Sphere, paint);
  auto& right = object("Right").addComponent<MeshRenderer>(PrimitiveShape::Box, paint);
  right.setCastShadows(false);
  EXPECT_EQ(world().find(left.renderProxy())->mesh().color, paint->color());
  EXPECT_EQ(world().find(left.renderProxy())->mesh().shape, PrimitiveShape::Sphere);
  EXPECT_FALSE(world().find(right.renderProxy())->mesh().castsShadows);
  paint->setColor({1.0f, 0.0f, 0.0f, 0.5f});
  paint->setTexture("Camo");
  paint->setTextureOffset(Material::kMainTexture, {0.25f, 0.5f});
  for (const MeshRenderer* r : {&left, &right}) {
    const MeshLook& look = world().find(r->renderProxy())->mesh();
    EXPECT_EQ(look.color, (Color{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_TRUE(look.patterned);
    EXPECT_EQ(look.patternOffset, Vec2(0.25f, 0.5f));
  }
  right.setShape(PrimitiveShape::Cylinder);
  EXPECT_EQ(world().find(right.renderProxy())->mesh().shape, PrimitiveShape::Cylinder);

  auto& lamp = object("Lamp").addComponent<Light>(LightKind::Point);
  lamp.setIntensity(2.5f);
  lamp.setColor({1.0f, 0.5f, 0.0f, 1.0f});
  EXPECT_EQ(world().find(lamp.renderProxy())->light().intensity, 2.5f);
  EXPECT_EQ(world().find(lamp.renderProxy())->light().color, (Color{1.0f, 0.5f, 0.0f, 1.0f}));

  auto& air = object("Air").addComponent<Atmosphere>();
  EXPECT_FALSE(world().find(air.renderProxy())->air().hasFog());
  air.setFog({0.5f, 0.5f, 0.5f, 1.0f}, 10.0f, 80.0f);
  air.setSnowfall(0.4f);
  EXPECT_TRUE(world().find(air.renderProxy())->air().hasFog());
  EXPECT_EQ(world().find(air.renderProxy())->air().fogEnd, 80.0f);
  EXPECT_EQ(world().find(air.renderProxy())->air().snowfall, 0.4f);

  auto& camera = object("Eye").addComponent<Camera>();
  camera.setFieldOfView(50.0f);
  EXPECT_EQ(world().find(camera.renderProxy())->camera().fieldOfView, 50.0f);
  camera.setFollowsPlayerFieldOfView(true);
  fresh_.engine.system<GraphicsSettings>().setPlayerFieldOfView(85.0f);
  EXPECT_EQ(world().find(camera.renderProxy())->camera().fieldOfView, 85.0f)
      << "the player's choice, made on the settings panel after the camera's last change";
  camera.setZoom(2.0f);
  EXPECT_NEAR(world().find(camera.renderProxy())->camera().fieldOfView,
              zoomedFieldOfView(85.0f, 2.0f), 1e-4f)
      << "aiming down the sights narrows the player's choice";

  auto& sparks = object("Sparks").addComponent<ParticleEffect>();
  EXPECT_TRUE(world().find(sparks.renderProxy())->particles().playing) << "plays on awake";
  sparks.stop();
  EXPECT_FALSE(world().find(sparks.renderProxy())->particles().playing);
}

// A terrain's proxy carries its grid (a new grid is a new one), its trees on the slopes (none
// with trees off, more with a finer detail map) and its wind while it has a first child.
TEST_F(RenderWorldTest, ATerrainCarriesItsGridTreesAndWind) {
  SceneObject& ground = object("Ground");
  auto& terrain = ground.addComponent<Terrain>();
  EXPECT_EQ(world().find(terrain.renderProxy())->terrain().grid, nullptr);
  ASSERT_TRUE(terrain.setHeightfield(hill()));
  terrain.setDetailResolution(Terrain::kMaxDetailResolution, 16);
  const TerrainLook first = world().find(terrain.renderProxy())->terrain();
  ASSERT_NE(first.grid, nullptr);
  EXPECT_EQ(first.grid.get(), terrain.heightfield());
  ASSERT_FALSE(first.trees.empty());
  for (const TerrainTree& tree : first.trees) {
    EXPECT_GE(tree.base.y, 0.3f) << "trees keep to the slopes";
    EXPECT_NEAR(tree.base.y, first.grid->heightAt(tree.base.x, tree.base.z), 1e-5f);
  }
  EXPECT_FALSE(first.wind);

  terrain.setDetailResolution(0, 16);
  EXPECT_LT(world().find(terrain.renderProxy())->terrain().trees.size(), first.trees.size());
  terrain.setDrawTreesAndFoliage(false);
  EXPECT_TRUE(world().find(terrain.renderProxy())->terrain().trees.empty());
  ASSERT_TRUE(terrain.setHeightfield(hill()));
  EXPECT_NE(world().find(terrain.renderProxy())->terrain().grid, first.grid) << "a new grid";
  object("Wind", &ground);
  EXPECT_TRUE(world().find(terrain.renderProxy())->terrain().wind);
}

// What the front end draws by: cameras by depth (ties in the order added), the first directional
// light added as the sun and the first air added, whatever order they were enabled in.
TEST_F(RenderWorldTest, CamerasSunAndAirAreChosenAsTheFrontEndDrawsThem) {
  EXPECT_EQ(world().sun(), nullptr);
  EXPECT_EQ(world().air(), nullptr);
  EXPECT_TRUE(world().camerasInDrawOrder().empty());

  SceneObject& late = object("Late");
  late.setActive(false);
  auto& earlySun = late.addComponent<Light>(LightKind::Directional);
  auto& earlyAir = late.addComponent<Atmosphere>();
  object("Lamp").addComponent<Light>(LightKind::Point);
  auto& laterSun = object("Second sun").addComponent<Light>(LightKind::Directional);
  auto& laterAir = object("Second air").addComponent<Atmosphere>();
  EXPECT_EQ(world().sun()->id, laterSun.renderProxy()) << "a point light is never the sun";
  EXPECT_EQ(world().air()->id, laterAir.renderProxy());
  late.setActive(true);
  EXPECT_EQ(world().sun()->id, earlySun.renderProxy()) << "added first, enabled last";
  EXPECT_EQ(world().air()->id, earlyAir.renderProxy());

  auto& top = object("Top").addComponent<Camera>();
  top.setDepth(5.0f);
  auto& a = object("A").addComponent<Camera>();
  auto& b = object("B").addComponent<Camera>();
  auto& low = object("Low").addComponent<Camera>();
  low.setDepth(-1.0f);
  std::vector<RenderProxyId> order;
  for (const RenderProxy* p : world().camerasInDrawOrder())
    order.push_back(p->id);
  EXPECT_EQ(order, (std::vector<RenderProxyId>{low.renderProxy(), a.renderProxy(), b.renderProxy(),
                                               top.renderProxy()}));
}

// A figure shows what its behaviour says until a figure's animator poses it; that animator's
// flags win while it is live, and a fader's animator poses nothing.
TEST_F(RenderWorldTest, AFigureShowsItsAnimatorsFlagsOverItsBehaviour) {
  SceneObject& soldier = object("Soldier");
  auto& pose = soldier.addComponent<FigurePose>(FigureUniform::Enemy);
  pose.setActivity(FigureActivity::Run);
  const auto activity = [&] { return world().find(pose.renderProxy())->figure().activity; };
  EXPECT_EQ(activity(), FigureActivity::Run);
  EXPECT_EQ(world().find(pose.renderProxy())->figure().uniform, FigureUniform::Enemy);

  SceneObject& model = object("Model", &soldier);
  auto& animator = model.addComponent<Animator>(std::vector<std::string>{"isWalk", "Dead"});
  EXPECT_EQ(activity(), FigureActivity::Stand) << "a figure's animator with no flag set";
  animator.setBool("isWalk", true);
  EXPECT_EQ(activity(), FigureActivity::Walk);
  animator.setBool("Dead", true);
  EXPECT_EQ(activity(), FigureActivity::Dead) << "the dead do not walk";
  pose.setActivity(FigureActivity::Aim);
  EXPECT_EQ(activity(), FigureActivity::Dead);
  animator.setEnabled(false);
  EXPECT_EQ(activity(), FigureActivity::Aim) << "its behaviour's again";

  // A pose added after its animator asks it.
  SceneObject& diver = object("Diver");
  auto& jump = diver.addComponent<Animator>(std::vector<std::string>{"jump"});
  jump.setBool("jump", true);
  EXPECT_EQ(diver.addComponent<FigurePose>().activity(), FigureActivity::Fall);

  SceneObject& fader = object("Fader");
  auto& fade = fader.addComponent<Animator>(std::vector<std::string>{"FadeIN", "FadeOut"});
  auto& still = fader.addComponent<FigurePose>();
  fade.setBool("FadeIN", true);
  EXPECT_EQ(still.activity(), FigureActivity::Stand);
}

}  // namespace
}  // namespace platform
