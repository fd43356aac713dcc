// The parts of the GL renderer that need no GL context: the canvas mapping, geometry, the
// soldiers' poses, the glyph atlas, picture comparison and the quality mapping.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/render/canvas_mapping.hpp"
#include "app/render/dropdown_list.hpp"
#include "app/render/glyph_atlas.hpp"
#include "app/render/mesh_data.hpp"
#include "app/render/picture.hpp"
#include "app/render/render_settings.hpp"
#include "app/render/scene_target.hpp"
#include "app/render/soldier_figure.hpp"
#include "app/render/ui_fonts.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/figure_activity.hpp"
#include "platform/graphics/graphics_settings.hpp"
#include "platform/graphics/heightfield.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/quality_settings.hpp"
#include "platform/ui/dropdown.hpp"
#include "tests/support/fresh_engine.hpp"

namespace app {
namespace {

using platform::Vec2;
using platform::Vec3;

TEST(CanvasMapping, FitsTheReferenceCanvasAndMapsPointsBothWays) {
  // 16:9 fills the window; a square window gets bars above and below.
  const CanvasMapping wide({1920.0f, 1080.0f}, 1280, 720);
  EXPECT_FLOAT_EQ(wide.scale(), 2.0f / 3.0f);
  const PixelRect full = wide.toPixels({0.0f, 0.0f, 1920.0f, 1080.0f});
  EXPECT_FLOAT_EQ(full.x, 0.0f);
  EXPECT_FLOAT_EQ(full.y, 0.0f);
  EXPECT_FLOAT_EQ(full.width, 1280.0f);

  const CanvasMapping square({1920.0f, 1080.0f}, 960, 960);
  EXPECT_FLOAT_EQ(square.scale(), 0.5f);
  // The canvas's bottom-left corner is at the bottom of the band, 210 px above the window's
  // bottom edge.
  const PixelRect corner = square.toPixels({0.0f, 0.0f, 10.0f, 10.0f});
  EXPECT_FLOAT_EQ(corner.x, 0.0f);
  EXPECT_FLOAT_EQ(corner.y + corner.height, 960.0f - 210.0f);

  for (const CanvasMapping* m : {&wide, &square}) {
    for (Vec2 p : {Vec2{0.0f, 0.0f}, Vec2{1919.0f, 1079.0f}, Vec2{300.5f, 812.25f}}) {
      const PixelRect r = m->toPixels({p.x, p.y, 0.0f, 0.0f});
      const Vec2 back = m->toCanvas({r.x, r.y});
      EXPECT_NEAR(back.x, p.x, 1e-3f);
      EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
  }
}

TEST(DropdownList, RowsHangBelowOrStandAboveTheDropdownAndOnlyOptionsAreHit) {
  platform::test::FreshEngine fresh;
  auto& dropdown = fresh.engine.createObject("D").addComponent<platform::Dropdown>();
  dropdown.setOptions({"Low", "High"});
  const platform::Rect rect{100.0f, 500.0f, 300.0f, 50.0f};
  EXPECT_EQ(dropdownRow(dropdown, rect, 0), (platform::Rect{100.0f, 450.0f, 300.0f, 50.0f}));
  EXPECT_EQ(dropdownRowAt(dropdown, rect, {150.0f, 460.0f}), 0);
  EXPECT_EQ(dropdownRowAt(dropdown, rect, {150.0f, 401.0f}), 1);
  EXPECT_EQ(dropdownRowAt(dropdown, rect, {150.0f, 399.0f}), std::nullopt);  // no third option
  EXPECT_EQ(dropdownRowAt(dropdown, rect, {150.0f, 520.0f}), std::nullopt);  // the box itself

  // Low on a panel the list opens upward, its first option nearest the box.
  dropdown.setListAbove(true);
  EXPECT_EQ(dropdownRow(dropdown, rect, 0), (platform::Rect{100.0f, 550.0f, 300.0f, 50.0f}));
  EXPECT_EQ(dropdownRowAt(dropdown, rect, {150.0f, 560.0f}), 0);
  EXPECT_EQ(dropdownRowAt(dropdown, rect, {150.0f, 640.0f}), 1);
  EXPECT_EQ(dropdownRowAt(dropdown, rect, {150.0f, 460.0f}), std::nullopt);
}

TEST(MeshData, PrimitivesAreClosedAndFaceOutward) {
  using platform::PrimitiveShape;
  for (auto shape : {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                     PrimitiveShape::Cylinder}) {
    const MeshData mesh = primitiveMesh(shape);
    ASSERT_GT(mesh.triangleCount(), 0u);
    ASSERT_EQ(mesh.vertices.size() % 3, 0u);
    float lowest = 1e9f;
    float highest = -1e9f;
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
      const Vec3 centroid = (mesh.vertices[i].position + mesh.vertices[i + 1].position +
                             mesh.vertices[i + 2].position) /
                            3.0f;
      // Every shape is convex around its centre, so a face looking outward points away from it.
      EXPECT_GT(glm::dot(mesh.vertices[i].normal, centroid), 0.0f)
          << "shape " << static_cast<int>(shape) << " triangle " << i / 3;
      for (int k = 0; k < 3; ++k) {
        lowest = std::min(lowest, mesh.vertices[i + k].position.y);
        highest = std::max(highest, mesh.vertices[i + k].position.y);
      }
    }
    const float height =
        shape == PrimitiveShape::Box || shape == PrimitiveShape::Sphere ? 1.0f : 2.0f;
    EXPECT_NEAR(highest - lowest, height, 1e-4f) << static_cast<int>(shape);
  }
  const MeshData plane = primitiveMesh(PrimitiveShape::Plane);
  ASSERT_EQ(plane.triangleCount(), 2u);
  EXPECT_EQ(plane.vertices[0].normal, platform::kVecUp);
}

// All the chunks of a terrain's ground, as one mesh.
MeshData groundOf(const platform::Heightfield& grid, float horizon = 0.0f) {
  MeshData all;
  for (const TerrainChunk& chunk : terrainChunks(grid, horizon)) {
    all.vertices.insert(all.vertices.end(), chunk.mesh.vertices.begin(), chunk.mesh.vertices.end());
    for (const MeshVertex& v : chunk.mesh.vertices)
      EXPECT_LE(glm::distance(v.position, chunk.centre), chunk.radius + 1e-3f) << "culled whole";
  }
  return all;
}

TEST(MeshData, HeightfieldFollowsTheGridAndRefusesABadOne) {
  platform::Heightfield grid;
  grid.columns = 3;
  grid.rows = 2;
  grid.spacing = 2.0f;
  grid.heights = {0.0f, 1.0f, 2.0f, 0.0f, 1.0f, 2.0f};
  const MeshData mesh = groundOf(grid);
  EXPECT_EQ(mesh.triangleCount(), 4u);  // two cells of two triangles
  for (const MeshVertex& v : mesh.vertices) {
    EXPECT_NEAR(v.position.y, grid.heightAt(v.position.x, v.position.z), 1e-5f);
    EXPECT_GT(v.normal.y, 0.0f);  // ground faces up
  }
  // Faces blend from the low colour on the lowest ground to the high one on the highest: the
  // cell from height 0 to 1 is below the one from 1 to 2.
  for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
    const float x = (mesh.vertices[i].position.x + mesh.vertices[i + 1].position.x +
                     mesh.vertices[i + 2].position.x) /
                    3.0f;
    const float blend = mesh.vertices[i].blend;
    EXPECT_EQ(blend, mesh.vertices[i + 2].blend);  // one colour a face
    EXPECT_GT(blend, 0.0f);
    EXPECT_LT(blend, 1.0f);
    EXPECT_EQ(blend < 0.5f, x < 2.0f) << "face at x " << x;
  }
  grid.heights.pop_back();
  EXPECT_TRUE(terrainChunks(grid, 0.0f).empty());
  EXPECT_TRUE(terrainChunks(grid, 500.0f).empty());
}

// A big grid comes in chunks, each with its own culling sphere, holding every cell once; with a
// horizon a skirt runs on from every point of the grid's edge, without a gap, facing up, as
// far out as asked and no further.
TEST(MeshData, GroundComesInChunksAndRunsOutToTheHorizon) {
  platform::Heightfield grid;
  grid.columns = grid.rows = 41;
  grid.spacing = 2.0f;
  grid.heights.assign(41 * 41, 0.0f);
  for (int c = 0; c < 41; ++c)
    grid.heights[static_cast<std::size_t>(c)] = 3.0f;  // a raised first row
  const std::vector<TerrainChunk> chunks = terrainChunks(grid, 0.0f);
  EXPECT_EQ(chunks.size(), 9u) << "40 cells a side in chunks of 16";
  EXPECT_EQ(groundOf(grid).triangleCount(), 40u * 40u * 2u);

  const float horizon = 600.0f;
  const MeshData skirted = groundOf(grid, horizon);
  ASSERT_GT(skirted.triangleCount(), 40u * 40u * 2u);
  const std::vector<MeshVertex> skirt(skirted.vertices.begin() + 40 * 40 * 6,
                                      skirted.vertices.end());
  float reach = 0.0f;
  for (std::size_t i = 0; i < skirt.size(); i += 3) {
    EXPECT_GE(skirt[i].normal.y, 0.0f) << "the skirt faces up";
    for (std::size_t k = i; k < i + 3; ++k) {
      const Vec3 p = skirt[k].position;
      reach = std::max(reach, std::max(std::abs(p.x - 40.0f), std::abs(p.z - 40.0f)) - 40.0f);
    }
  }
  EXPECT_NEAR(reach, horizon, 1.0f);
  // Every point on the grid's edge is a corner of the skirt, at the grid's height there.
  auto onSkirt = [&skirt](Vec3 p) {
    return std::any_of(skirt.begin(), skirt.end(),
                       [p](const MeshVertex& v) { return glm::distance(v.position, p) < 1e-4f; });
  };
  for (int i = 0; i <= 40; ++i) {
    const float t = static_cast<float>(i) * 2.0f;
    EXPECT_TRUE(onSkirt({t, 3.0f, 0.0f})) << "near edge at " << t;
    EXPECT_TRUE(onSkirt({t, 0.0f, 80.0f})) << "far edge at " << t;
    EXPECT_TRUE(onSkirt({0.0f, grid.heightAt(0.0f, t), t})) << "left edge at " << t;
  }
}

TEST(MeshData, CoarseShapesHaveFewerFacesAndEveryShapeFitsItsCullingSphere) {
  using platform::PrimitiveShape;
  for (auto shape : {PrimitiveShape::Sphere, PrimitiveShape::Capsule, PrimitiveShape::Cylinder}) {
    const MeshData fine = primitiveMesh(shape);
    const MeshData coarse = coarsePrimitiveMesh(shape);
    EXPECT_LT(coarse.triangleCount() * 2, fine.triangleCount() + 1);
    // Every corner lies inside the culling sphere.
    for (const MeshVertex& v : coarse.vertices)
      EXPECT_LE(glm::length(v.position), primitiveRadius(shape) + 1e-4f);
    for (const MeshVertex& v : fine.vertices)
      EXPECT_LE(glm::length(v.position), primitiveRadius(shape) + 1e-4f);
  }
  for (const MeshVertex& v : primitiveMesh(PrimitiveShape::Box).vertices)
    EXPECT_LE(glm::length(v.position), primitiveRadius(PrimitiveShape::Box) + 1e-4f);
  for (const MeshVertex& v : primitiveMesh(PrimitiveShape::Plane).vertices)
    EXPECT_LE(glm::length(v.position), primitiveRadius(PrimitiveShape::Plane) + 1e-4f);
}

TEST(SoldierFigure, ThePoseFollowsTheActivityAndTheFigureStandsOnItsFeet) {
  using platform::FigureActivity;
  // Walking swings the legs against each other and changes with time; standing does not.
  const SoldierPose a = poseFor(FigureActivity::Walk, 0.1);
  const SoldierPose b = poseFor(FigureActivity::Walk, 0.4);
  EXPECT_FLOAT_EQ(a.leftLeg, -a.rightLeg);
  EXPECT_NE(a.leftLeg, b.leftLeg);
  EXPECT_EQ(poseFor(FigureActivity::Stand, 0.1).leftLeg,
            poseFor(FigureActivity::Stand, 0.4).leftLeg);
  EXPECT_FLOAT_EQ(poseFor(FigureActivity::Dead, 0.0).tilt, -90.0f);
  // A figure stands on its feet, 1.8 m tall, on either side; dead, it lies low.
  for (const auto side : {platform::FigureUniform::Enemy, platform::FigureUniform::Friend}) {
    float top = 0.0f;
    float lowest = 10.0f;
    for (const FigurePart& part : soldierParts({}, side)) {
      top = std::max(top, part.model[3].y);
      lowest = std::min(lowest, part.model[3].y);
    }
    EXPECT_NEAR(top, 1.73f, 0.05f);
    EXPECT_LT(lowest, 0.1f) << "the boots";
    EXPECT_GT(lowest, 0.0f);
    for (const FigurePart& part : soldierParts(poseFor(FigureActivity::Dead, 0.0), side))
      EXPECT_LT(std::abs(part.model[3].y), 0.45f);
  }
  // The two sides differ in every colour of their uniform.
  const Uniform& enemy = uniformOf(platform::FigureUniform::Enemy);
  const Uniform& friendly = uniformOf(platform::FigureUniform::Friend);
  EXPECT_NE(enemy.tunic, friendly.tunic);
  EXPECT_NE(enemy.trousers, friendly.trousers);
  EXPECT_NE(enemy.headgear, friendly.headgear);
}

TEST(GlyphAtlas, DecodesUtf8AndReplacesBrokenBytes) {
  struct Case {
    std::string text;
    std::vector<std::uint32_t> codepoints;
  };
  const Case cases[] = {
      {"Ab", {'A', 'b'}},
      {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xF0\x9F\x99\x82", {0x1F642}},
      {"a\xFF"
       "b",
       {'a', 0xFFFD, 'b'}},
      {"\xC3", {0xFFFD}},  // cut short at the end
      {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(decodeUtf8(c.text), c.codepoints) << c.text;
}

TEST(GlyphAtlas, BakesDejaVuSansAndLaysOutText) {
  std::string error;
  auto font = Font::load(kDefaultFontFile, error);
  ASSERT_TRUE(font) << error;
  for (int size : {9, 24, 64}) {
    const GlyphAtlas& atlas = font->atlas(size);
    EXPECT_EQ(atlas.pixelSize(), size);
    EXPECT_GT(atlas.lineHeight(), static_cast<float>(size) * 0.9f);
    // Wider text measures wider, and a glyph the atlas lacks takes the place of a '?'.
    EXPECT_GT(atlas.measure("WWW"), atlas.measure("iii"));
    EXPECT_FLOAT_EQ(atlas.advance(0x20AC), atlas.advance('?'));
    float pen = 0.0f;
    const GlyphQuad q = atlas.quad('H', pen, 0.0f);
    EXPECT_FLOAT_EQ(pen, atlas.advance('H'));
    EXPECT_LT(q.y0, 0.0f);  // above the baseline
    EXPECT_GT(q.s1, q.s0);
    // The glyph's place in the atlas holds ink.
    int ink = 0;
    for (int y = static_cast<int>(q.t0 * atlas.height());
         y < static_cast<int>(q.t1 * atlas.height()); ++y)
      for (int x = static_cast<int>(q.s0 * atlas.width());
           x < static_cast<int>(q.s1 * atlas.width()); ++x)
        ink += atlas.pixels()[static_cast<std::size_t>(y * atlas.width() + x)] > 128 ? 1 : 0;
    EXPECT_GT(ink, size / 2) << size;
  }
  EXPECT_EQ(&font->atlas(24), &font->atlas(24));  // baked once
  EXPECT_EQ(font->atlas(1000).pixelSize(), 160);
}

// The game's fonts: every icon the game names is in the icon font, a face leans on the fallback for
// a glyph it lacks, and every font bakes into the same page, so a screen is one texture.
TEST(GlyphAtlas, TheGamesFontsShareOnePageAndFallBackForWhatTheyLack) {
  std::vector<std::string> problems;
  const UiFonts fonts = UiFonts::load(problems);
  ASSERT_TRUE(problems.empty()) << problems.front();
  ASSERT_TRUE(fonts.body && fonts.display && fonts.icons && fonts.fallback);
  for (const char* name :
       {"pause", "settings", "coin", "lock", "star", "gun", "soldier", "back", "sound"}) {
    const auto cp = iconCodepoint(name);
    ASSERT_TRUE(cp) << name;
    EXPECT_TRUE(fonts.icons->atlas(32).has(*cp)) << name;
  }
  EXPECT_FALSE(iconCodepoint("no such icon"));
  const GlyphAtlas& body = fonts.face(platform::TextFace::Body)->atlas(30);
  const GlyphAtlas& display = fonts.face(platform::TextFace::Display)->atlas(30);
  EXPECT_NE(&body, &display);
  EXPECT_EQ(fonts.body->pages(), fonts.display->pages());
  EXPECT_EQ(body.page(), display.page());
  EXPECT_GT(body.capHeight(), 10.0f);

  // The icon font has no letters: asked for one, it takes the fallback's.
  std::string error;
  auto icons = Font::load(kIconFontFile, error);
  ASSERT_TRUE(icons) << error;
  icons->setCodepoints({'A', *iconCodepoint("pause")});
  icons->setFallback(fonts.fallback.get());
  const GlyphAtlas& mixed = icons->atlas(40);
  EXPECT_TRUE(mixed.has('A'));
  EXPECT_TRUE(mixed.has(*iconCodepoint("pause")));
  EXPECT_FLOAT_EQ(mixed.advance('A'), fonts.fallback->atlas(40).advance('A'));
  EXPECT_FALSE(mixed.has('B'));
}

TEST(GlyphAtlas, AMissingOrBrokenFontIsAnErrorNotACrash) {
  platform::test::TempFolder folder;
  std::string error;
  EXPECT_FALSE(Font::load(folder.path() / "none.ttf", error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
  const auto junk = folder.path() / "junk.ttf";
  std::ofstream(junk) << "not a font at all";
  error.clear();
  EXPECT_FALSE(Font::load(junk, error));
  EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
}

Picture solid(int w, int h, std::uint8_t v) {
  return {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), v)};
}

TEST(Picture, ComparesWithinATolerance) {
  const Picture a = solid(4, 2, 100);
  Picture b = a;
  EXPECT_DOUBLE_EQ(comparePictures(a, b, 0).pixelsOff, 0.0);
  b.rgba[0] = 104;  // one channel of one pixel of eight
  EXPECT_DOUBLE_EQ(comparePictures(a, b, 4).pixelsOff, 0.0);
  EXPECT_DOUBLE_EQ(comparePictures(a, b, 3).pixelsOff, 1.0 / 8.0);
  EXPECT_DOUBLE_EQ(comparePictures(a, b, 3).meanDifference, 4.0 / 32.0);
  const PictureDifference other = comparePictures(a, solid(2, 4, 100), 255);
  EXPECT_FALSE(other.sameSize);
  EXPECT_DOUBLE_EQ(other.pixelsOff, 1.0);
  const Picture diff = differencePicture(a, b, 3);
  EXPECT_EQ(diff.at(0, 0)[0], 255);
  EXPECT_EQ(diff.at(1, 0)[0], 25);
}

TEST(Picture, RoundTripsThroughPng) {
  platform::test::TempFolder folder;
  Picture p = solid(3, 2, 0);
  for (std::size_t i = 0; i < p.rgba.size(); ++i)
    p.rgba[i] = static_cast<std::uint8_t>(i * 10);
  std::string error;
  ASSERT_TRUE(writePng(folder.path() / "p.png", p, error)) << error;
  const auto back = readPng(folder.path() / "p.png", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->rgba, p.rgba);
  EXPECT_FALSE(readPng(folder.path() / "none.png", error));
  EXPECT_FALSE(writePng(folder.path() / "empty.png", Picture{}, error));
}

TEST(RenderSettings, FollowTheQualitySettings) {
  platform::test::FreshEngine fresh;
  platform::QualitySettings q(fresh.engine.log());
  using platform::ShadowResolution;
  // The resolution setting gives the map's size; from "Medium" up the map is cut into a sharp
  // cascade round the eye and the wide one, each half the size a side (never under 512) until
  // "Very High".
  struct Case {
    int level;
    ShadowResolution resolution;
    int cascades;
    int size;
  };
  for (const Case& c :
       {Case{0, ShadowResolution::Low, 1, 512}, Case{1, ShadowResolution::VeryHigh, 1, 4096},
        Case{2, ShadowResolution::Low, 2, 512}, Case{2, ShadowResolution::Medium, 2, 512},
        Case{3, ShadowResolution::High, 2, 1024}, Case{4, ShadowResolution::Medium, 2, 1024},
        Case{5, ShadowResolution::VeryHigh, 2, 4096}}) {
    q.setQualityLevel(c.level);
    q.setShadowResolution(c.resolution);
    EXPECT_EQ(renderSettingsFor(q).shadowMapSize, c.size) << "level " << c.level;
    EXPECT_EQ(renderSettingsFor(q).shadowCascades, c.cascades) << "level " << c.level;
  }
  q.setShadows(platform::ShadowMode::Disabled);
  EXPECT_EQ(renderSettingsFor(q).shadowMapSize, 0);
  // Cheaper presets draw less far; the top one draws all the camera sees.
  q.setQualityLevel(0);
  const float low = renderSettingsFor(q).drawDistanceScale;
  q.setQualityLevel(5);
  EXPECT_LT(low, renderSettingsFor(q).drawDistanceScale);
  EXPECT_FLOAT_EQ(renderSettingsFor(q).drawDistanceScale, 1.0f);
  EXPECT_EQ(renderSettingsFor(q).antiAliasing, q.antiAliasing());
  q.setVSyncCount(0);
  EXPECT_EQ(renderSettingsFor(q).swapInterval, 0);
}

// The render scale comes from the graphics settings, which keep it between a half and 1 and
// ignore what is no number; the scene's buffer is that share of the frame a side, never empty.
TEST(RenderSettings, RenderScaleIsKeptInRangeAndSizesTheScene) {
  platform::test::FreshEngine fresh;
  auto& graphics = fresh.engine.system<platform::GraphicsSettings>();
  EXPECT_FLOAT_EQ(renderSettingsFor(graphics).renderScale, 1.0f) << "full size by default";
  struct Case {
    float asked;
    float kept;
  };
  for (const Case& c :
       {Case{0.75f, 0.75f}, Case{0.1f, 0.5f}, Case{3.0f, 1.0f}, Case{std::nanf(""), 1.0f}}) {
    graphics.setRenderScale(c.asked);
    EXPECT_FLOAT_EQ(renderSettingsFor(graphics).renderScale, c.kept) << c.asked;
  }
  EXPECT_EQ(SceneTarget::scaled(1280, 0.75f), 960);
  EXPECT_EQ(SceneTarget::scaled(720, 0.5f), 360);
  EXPECT_EQ(SceneTarget::scaled(720, 0.2f), 360) << "never below a half";
  EXPECT_EQ(SceneTarget::scaled(1, 0.5f), 1) << "never empty";
  EXPECT_EQ(SceneTarget::scaled(720, std::nanf("")), 720);
}

}  // namespace
}  // namespace app
