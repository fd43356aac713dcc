// The helicopter intro and the drop: the helicopter hovering south of the chosen battlefield with
// the cutscene camera, its door and one seated agent per roster player; one skydiver per player
// with its camera, parachute and falling body; a drop point per battlefield and, under each, the
// zone that opens a parachute nobody opened and the zone that fades the screen before the ground.

#include <memory>
#include <string>
#include <vector>

#include "cinematics/camera_position.hpp"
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
#include "scenes/common/armory.hpp"
#include "scenes/common/content_sizes.hpp"
#include "scenes/common/props.hpp"
#include "scenes/gameplay/gameplay_hud.hpp"
#include "scenes/gameplay/gameplay_parts.hpp"
#include "scenes/gameplay/gameplay_tables.hpp"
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
    SceneObject& canopy = diver.createChild("Canopy");
    canopy.setActive(false);
    block(canopy, "Cloth", {0.0f, 4.5f, 0.0f}, {4.0f, 0.3f, 2.4f},
          paint("canopy", {0.85f, 0.45f, 0.15f, 1.0f}));

    SceneObject& diveCamera = diver.createChild("DiveCamera" + n);
    diveCamera.setLocalPosition(Vec3(0.0f, 3.5f, -5.0f));
    diveCamera.setLocalEulerAngles(Vec3(35.0f, 0.0f, 0.0f));
    auto& camera = diveCamera.addComponent<platform::Camera>();
    camera.setDepth(2.0f);
    camera.setClearColor(skyColor(modeIndex));
    diveCamera.setActive(false);

    auto& chute = diver.addComponent<game::Parachut_system>();
    chute.parachute = canopy;
    chute.button = hud.parachuteButton;
    chute.fader = hud.fader;
    chute.player = body;
    chute.Anm = animator;
    chute.Heli = heli;
    chute.CanvasPlayer = hud.hud;
    chute.SpawnPointScriptObj = links.spawning;
    chute.FenceEnvironment = links.fence;

    intro.PlayersToDive.emplace_back(diver);
    intro.DivePlayerCameras.emplace_back(diveCamera);
    manager.ParachuteFunctionsObjects.emplace_back(diver);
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
