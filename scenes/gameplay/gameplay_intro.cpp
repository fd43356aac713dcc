// The helicopter intro and the drop: the helicopter hovering south of the chosen battlefield with
// the cutscene camera, its door and one seated agent per roster player; one skydiver per player
// with its camera, canopy, steering and falling body; a drop point per battlefield and, under
// each, the zone that opens a parachute nobody opened and the zone that fades the screen before
// the ground; the altitude while falling, and the player's hand-over at the landing.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "cinematics/camera_position.hpp"
#include "core/nyx_game_manager.hpp"
#include "menus/character_look.hpp"
#include "mission/game_manager.hpp"
#include "mission/parachut_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/animator.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/ui/text.hpp"
#include "scenes/common/armory.hpp"
#include "scenes/common/content_sizes.hpp"
#include "scenes/common/props.hpp"
#include "scenes/common/screen_kit.hpp"
#include "scenes/gameplay/drop_control.hpp"
#include "scenes/gameplay/drop_hand_over.hpp"
#include "scenes/gameplay/gameplay_hud.hpp"
#include "scenes/gameplay/gameplay_parts.hpp"
#include "scenes/gameplay/gameplay_tables.hpp"
#include "scenes/gameplay/sequence_skip.hpp"
#include "scenes/worlds/world_builder.hpp"
#include "scenes/worlds/world_layout.hpp"

namespace scenes {

namespace {

using platform::SceneObject;
using platform::Vec3;

void zone(SceneObject& parent, std::string name, float height, const char* tag) {
  SceneObject& o = parent.createChild(std::move(name));
  o.setLocalPosition(Vec3(0.0f, height, 0.0f));
  o.setTag(tag);
  o.addComponent<platform::BoxCollider>(Vec3(40.0f, 2.0f, 40.0f)).setTrigger(true);
}

// The body's cloth (legs, torso and arms) takes the chosen character's uniform; the head stays
// bare.
void wearsTheCharacter(SceneObject& body, const IntroLinks& links) {
  if (!links.look)
    return;
  for (const char* part : kClothParts) {
    if (SceneObject* piece = body.findChild(part))
      links.look->renderers.emplace_back(*piece->getComponent<platform::MeshRenderer>());
  }
}

// A box from `a` to `b`, `thickness` across: a suspension line.
void line(SceneObject& parent, std::string name, Vec3 a, Vec3 b, float thickness,
          const std::shared_ptr<platform::Material>& material) {
  const Vec3 d = b - a;
  const float length = glm::length(d);
  SceneObject& o =
      block(parent, std::move(name), (a + b) * 0.5f, Vec3(thickness, thickness, length), material);
  // Its long side along the line: yaw then pitch (a positive pitch tips forward down).
  o.setLocalEulerAngles(
      Vec3(glm::degrees(std::asin(-d.y / length)), glm::degrees(std::atan2(d.x, d.z)), 0.0f));
}

// The open canopy over the skydiver: seven cells in an arch, striped, with lines down to the
// shoulders, wide enough to fill the top of the view under it.
void canopy(SceneObject& parent) {
  const auto orange = paint("canopy", {0.88f, 0.42f, 0.12f, 1.0f});
  const auto white = paint("canopy-stripe", {0.92f, 0.90f, 0.84f, 1.0f});
  const auto cord = paint("canopy-line", {0.15f, 0.15f, 0.15f, 1.0f});
  constexpr int kCells = 7;
  constexpr float kSpan = 5.6f;  // metres from tip to tip
  constexpr float kTop = 5.4f;
  for (int c = 0; c < kCells; ++c) {
    const float u = (static_cast<float>(c) + 0.5f) / kCells * 2.0f - 1.0f;  // -1 to 1
    const float x = u * kSpan / 2.0f;
    const float y = kTop - 0.9f * u * u;
    SceneObject& cell = block(parent, "Cell" + std::to_string(c), {x, y, 0.0f},
                              {kSpan / kCells + 0.05f, 0.3f, 2.2f}, c % 2 == 0 ? orange : white);
    cell.setLocalEulerAngles(Vec3(0.0f, 0.0f, -28.0f * u));
  }
  for (const float u : {-0.9f, -0.45f, 0.45f, 0.9f}) {
    const float x = u * kSpan / 2.0f;
    const float y = kTop - 0.9f * u * u - 0.15f;
    const Vec3 shoulder(0.22f * (u < 0.0f ? -1.0f : 1.0f), 1.55f, 0.0f);
    line(parent, "LineFront" + std::to_string(std::lround(u * 100.0f)), shoulder, Vec3(x, y, 0.9f),
         0.025f, cord);
    line(parent, "LineBack" + std::to_string(std::lround(u * 100.0f)), shoulder, Vec3(x, y, -0.9f),
         0.025f, cord);
  }
}

// The dive camera behind the body in free fall; back and below the canopy as it opens, so it
// shows above the body; then behind and above, looking down past the body at the ground.
constexpr DropFraming kFreeFallFraming{{0.0f, 3.5f, -5.0f}, {35.0f, 0.0f, 0.0f}};
constexpr DropFraming kCanopyFraming{{0.0f, 1.7f, -8.0f}, {-6.0f, 0.0f, 0.0f}};
constexpr DropFraming kSteeringFraming{{0.0f, 8.0f, -10.0f}, {60.0f, 0.0f, 0.0f}};
// The drift under the canopy stays this far inside the flat battlefield's edge, short of the
// fence ring beyond it.
constexpr float kDriftMargin = 1.5f;

}  // namespace

void buildIntro(platform::Engine& engine, int modeIndex, game::GameManager& manager,
                const GameplayHud& hud, const IntroLinks& links) {
  const WorldLayout& layout = worldLayout(modeIndex);
  auto& intro = engine.createObject("IntroDirector").addComponent<game::CameraPosition>();
  SceneObject& heli = helicopter(engine.createObject("Helicopter"));
  heli.setPosition(layout.helicopterStart);
  intro.Helicopter = heli;

  SceneObject& cam = heli.createChild("CutsceneCamera");
  cam.setTag(std::string(platform::Camera::kMainCameraTag));
  cam.setLocalPosition(kIntroFramings[0].position);
  cam.setLocalEulerAngles(kIntroFramings[0].eulerDegrees);
  auto& cutsceneCamera = cam.addComponent<platform::Camera>();
  cutsceneCamera.setDepth(1.0f);
  cutsceneCamera.setClearColor(skyColor(modeIndex));
  intro.Cam = cam;
  intro.Pos1 = kIntroFramings[0].position;
  intro.Rot1 = kIntroFramings[0].eulerDegrees;
  intro.Pos2 = kIntroFramings[1].position;
  intro.Rot2 = kIntroFramings[1].eulerDegrees;
  intro.Pos3 = kIntroFramings[2].position;
  intro.Rot3 = kIntroFramings[2].eulerDegrees;

  // Slides out along x, then back along z, to open.
  intro.Door = helicopterDoor(heli);
  // Two fellow jumpers on the bench beside the chosen one's seat.
  for (std::size_t k = 1; k < kCabinSeats.size(); ++k) {
    SceneObject& mate =
        seatedFigure(heli, "Jumper" + std::to_string(k), {0.33f, 0.41f, 0.25f, 1.0f});
    mate.setLocalPosition(kCabinSeats[k]);
    mate.setLocalEulerAngles({0.0f, kSeatedYaw, 0.0f});
  }

  intro.RuntimeInst = hud.messagePanel;
  intro.fader = hud.fader;
  intro.CanvasGame = hud.hud;
  intro.SpawnPointScriptObj = links.spawning;
  intro.FenceEnvironment = links.fence;
  intro.ParachuteBtn = hud.parachuteButton;

  // Over the parachute button, while falling: how high is left to open the canopy in.
  platform::Text* altitude = nullptr;
  if (platform::SceneObject* root = hud.hud ? hud.hud->parent() : nullptr) {
    altitude = &label(*root, "DropAltitude", {1500, 450, 380, 60}, "", 36);
    altitude->object().setActive(false);
  }
  const int chosen =
      std::clamp(game::Nyx_GameManager::Instance().currentPlayerIndex, 0, kRosterPlayers - 1);
  // The spot straight below the skydiver, on the ground: where a drop steered no further lands.
  SceneObject& mark = engine.createObject("LandingMark");
  mark.setLocalScale(Vec3(4.0f, 0.03f, 4.0f));
  mark.addComponent<platform::MeshRenderer>(platform::PrimitiveShape::Cylinder,
                                            paint("landing-mark", {0.95f, 0.35f, 0.1f, 1.0f}))
      .setCastShadows(false);
  mark.setActive(false);
  auto& handOver = engine.createObject("DropHandOver").addComponent<DropHandOver>();
  handOver.groundPlayer = links.player;
  SequenceSkip& skip = links.skip;
  skip.intro = intro;
  skip.dropHandOver = handOver;

  for (int p = 0; p < kRosterPlayers; ++p) {
    const std::string n = std::to_string(p);
    const platform::Color suit =
        p < kShopItems ? platform::Color{0.25f + 0.12f * static_cast<float>(p), 0.35f, 0.25f, 1.0f}
                       : platform::Color{0.3f, 0.3f, 0.35f, 1.0f};
    SceneObject& seated = seatedFigure(heli, "Seated" + n, suit);
    wearsTheCharacter(seated, links);
    seated.setLocalPosition(kCabinSeats[0]);
    seated.setLocalEulerAngles({0.0f, kSeatedYaw, 0.0f});
    seated.setActive(false);
    intro.PlayerInHeli.emplace_back(seated);

    // The falling body: it lands, is put away, and the player on the ground takes over.
    SceneObject& diver = engine.createObject("Diver" + n);
    diver.setActive(false);
    wearsTheCharacter(figure(diver, "Figure", suit), links);
    auto& animator = diver.addComponent<platform::Animator>(
        std::vector<std::string>{std::string(game::kJumpParameter)});
    diver.addComponent<platform::BoxCollider>(Vec3(0.6f, 1.8f, 0.6f))
        .setCenter(Vec3(0.0f, 0.9f, 0.0f));
    auto& body = diver.addComponent<platform::RigidBody>();
    body.setFreezeRotation(true);
    body.setDrag(kFreeFallDrag);
    SceneObject& openCanopy = diver.createChild("Canopy");
    openCanopy.setActive(false);
    canopy(openCanopy);

    SceneObject& diveCamera = diver.createChild("DiveCamera" + n);
    diveCamera.setLocalPosition(kFreeFallFraming.position);
    diveCamera.setLocalEulerAngles(kFreeFallFraming.eulerDegrees);
    auto& camera = diveCamera.addComponent<platform::Camera>();
    camera.setDepth(2.0f);
    camera.setClearColor(skyColor(modeIndex));
    diveCamera.setActive(false);

    auto& chute = diver.addComponent<game::Parachut_system>();
    chute.parachute = openCanopy;
    chute.button = hud.parachuteButton;
    chute.fader = hud.fader;
    chute.player = body;
    chute.Anm = animator;
    chute.Heli = heli;
    chute.CanvasPlayer = hud.hud;
    chute.SpawnPointScriptObj = links.spawning;
    chute.FenceEnvironment = links.fence;

    auto& flight = diver.addComponent<DropControl>();
    flight.groundPlayer = links.player;
    flight.body = body;
    flight.chute = chute;
    flight.canopy = openCanopy;
    flight.camera = diveCamera;
    flight.freeFall = kFreeFallFraming;
    flight.underCanopy = kCanopyFraming;
    flight.steeringDown = kSteeringFraming;
    flight.landingMark = mark;
    if (altitude)
      flight.altitude = *altitude;
    flight.groundHeight = worldGroundHeight(layout, 0.0f, 0.0f);
    flight.reach = kFlatRadius - kDriftMargin;

    intro.PlayersToDive.emplace_back(diver);
    intro.DivePlayerCameras.emplace_back(diveCamera);
    manager.ParachuteFunctionsObjects.emplace_back(diver);
    skip.parachutes.emplace_back(chute);
    if (p == chosen)
      handOver.chute = chute;
  }

  // Above the middle of each battlefield's landing zone.
  SceneObject& drops = engine.createObject("DivePoints");
  for (int m = 0; m < kWorldCount; ++m) {
    const WorldLayout& world = worldLayouts()[static_cast<std::size_t>(m)];
    Vec3 centre(0.0f);
    for (Vec3 start : world.startPoints)
      centre += start / static_cast<float>(world.startPoints.size());
    const float ground = worldGroundHeight(world, centre.x, centre.z);
    SceneObject& point = drops.createChild("Dive" + std::to_string(m + 1));
    point.setPosition(Vec3(centre.x, ground + kDropHeight, centre.z));
    intro.DiveSpawnPoints.emplace_back(point);
    // The battlefields share their landing zone's place, so only the played one has its zones.
    if (m != modeIndex)
      continue;
    SceneObject& zones = drops.createChild("DropZones" + std::to_string(m + 1));
    zones.setPosition(Vec3(centre.x, ground, centre.z));
    zone(zones, "ParachuteZone", kParachuteZoneHeight, game::kParachuteZoneTag.data());
    zone(zones, "FadeZone", kFadeZoneHeight, game::kFadeZoneTag.data());
  }
}

}  // namespace scenes
