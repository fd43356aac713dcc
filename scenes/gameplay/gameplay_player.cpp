// The player on the ground: a capsule that walks and jumps, its health with the pain flash, the
// first-person camera, and the five guns of the gun shop in its hands, each with a pickup that
// the gun control takes up for the gun the player chose. The soldier played and the character
// worn set how fast it walks, how much it takes and how its guns shoot (game::fighterProfile).

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/nyx_game_manager.hpp"
#include "core/ownership.hpp"
#include "menus/character_look.hpp"
#include "mission/fighter_profile.hpp"
#include "mission/level_gun_controller.hpp"
#include "mission/pain_fade.hpp"
#include "mission/player_damage_script.hpp"
#include "platform/audio/procedural_clips.hpp"
#include "platform/audio/sound_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/graphics/billboard.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/material.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/kit/aim_down_sights.hpp"
#include "platform/kit/hands.hpp"
#include "platform/kit/player_body.hpp"
#include "platform/kit/player_health.hpp"
#include "platform/kit/weapon.hpp"
#include "platform/kit/weapon_pickup.hpp"
#include "platform/minimap/minimap_marker.hpp"
#include "platform/physics/character_mover.hpp"
#include "scenes/common/armory.hpp"
#include "scenes/gameplay/ammo_display.hpp"
#include "scenes/gameplay/gameplay_hud.hpp"
#include "scenes/gameplay/gameplay_parts.hpp"
#include "scenes/gameplay/gameplay_tables.hpp"
#include "scenes/gameplay/gun_models.hpp"
#include "scenes/gameplay/health_display.hpp"

namespace scenes {

namespace {

using platform::SceneObject;
using platform::Vec3;

constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.8f;
// The capsule is 1.8 high, so its centre is 0.9 above the feet and the eyes are at 0.9 + 0.7 =
// 1.6, 0.2 below the top. A change to kHeight moves them too.
constexpr float kEye = 0.7f;  // above the capsule's centre

// Each gun's own shot, in the gun shop's order.
constexpr std::array<std::string_view, kGuns> kGunShotClips = {
    platform::kCarbineShotClip, platform::kSmgShotClip, platform::kRifleShotClip,
    platform::kLmgShotClip, platform::kSniperShotClip};

platform::Weapon& addGun(SceneObject& view, const Gun& handling, int index) {
  SceneObject& gun = view.createChild(std::string(handling.name));
  gun.setActive(false);
  gun.setLocalPosition(Vec3(0.21f, -0.21f, 0.55f));
  SceneObject& muzzle = buildGunModel(gun, index);
  auto& weapon = gun.addComponent<platform::Weapon>();
  weapon.damage = handling.damage;
  weapon.fireRate = handling.fireRate;
  weapon.spread = handling.spread;
  weapon.range = handling.range;
  weapon.reloadTime = handling.reloadTime;
  weapon.headShotFactor = handling.headShotFactor;
  weapon.maxAmmo = handling.magazine;
  weapon.currentAmmo = handling.magazine;
  weapon.aim = view;
  // Sounds sit on children: with sound off the settings deactivate whatever carries one.
  auto& shot = gun.createChild("ShotSound").addComponent<platform::SoundSource>();
  shot.setClip(kGunShotClips[static_cast<std::size_t>(index) % kGunShotClips.size()]);
  shot.setPlayOnAwake(false);
  weapon.shotSound = shot;
  auto& reload = gun.createChild("ReloadSound").addComponent<platform::SoundSource>();
  reload.setClip(platform::kReloadClip);
  reload.setPlayOnAwake(false);
  weapon.reloadSound = reload;
  // A small star of light at the barrel's end for a few frames: no bigger than the muzzle's
  // own neighbourhood, so it never hides what is being shot at.
  auto& flash = muzzle.createChild("MuzzleFlash").addComponent<platform::Billboard>();
  flash.setSize(0.16f);
  flash.setColor({1.0f, 0.78f, 0.38f, 1.0f});
  weapon.muzzleFlash = flash;
  weapon.flashSeconds = 0.06;
  return weapon;
}

// The soldier the run plays (owned: the scene's builder saw to it) in the character worn.
game::FighterProfile chosenProfile(platform::Engine& engine) {
  const int soldier =
      std::clamp(game::Nyx_GameManager::Instance().currentPlayerIndex, 0, kRosterPlayers - 1);
  const int character = std::clamp(game::wornCharacter(&engine.log()), 0, kShopItems - 1);
  return game::fighterProfile(rosterPlayers()[static_cast<std::size_t>(soldier)],
                              characterItems()[static_cast<std::size_t>(character)]);
}

}  // namespace

PlayerParts buildPlayer(platform::Engine& engine, game::LevelGunController& guns,
                        const GameplayHud& hud) {
  SceneObject& player = engine.createObject("Player");
  player.setTag("Player");
  player.addComponent<platform::CharacterMover>(kRadius, kHeight);
  auto& health = player.addComponent<platform::PlayerHealth>();
  auto& pain = hud.hud->addComponent<game::PainFade>();
  pain.painFadeObj = hud.painFlash;
  health.painOverlay = pain;
  hud.health->health = health;
  // The battlefield's edge field hurts whoever walks into it.
  player.addComponent<game::PlayerDamageScript>();
  auto& body = player.addComponent<platform::PlayerBody>();
  auto& steps = player.createChild("Footsteps").addComponent<platform::SoundSource>();
  steps.setClip(platform::kClickClip);
  steps.setPlayOnAwake(false);
  body.footsteps = steps;
  player.addComponent<platform::MinimapMarker>(platform::MarkerKind::Player, "marker-player",
                                               platform::Color{0.3f, 0.6f, 1.0f, 1.0f});

  SceneObject& view = player.createChild("View");
  view.setLocalPosition(Vec3(0.0f, kEye, 0.0f));
  body.view = view;
  auto& camera = view.addComponent<platform::Camera>();
  camera.setFollowsPlayerFieldOfView(true);
  camera.setNearClip(0.05f);
  camera.setDepth(0.0f);
  view.addComponent<platform::Hands>();

  // The forearms under the gun, in the chosen character's sleeves.
  auto& look = player.addComponent<game::CharacterLook>();
  for (int c = 0; c < kCharacters; ++c) {
    look.CharacterMaterials.push_back(std::make_shared<platform::Material>(
        "character-" + std::to_string(c), characterUniform(c)));
  }
  for (const game::CharacterSpecs& item : characterItems())
    look.CharacterPictures.emplace_back(item.CharacterImage);
  static const auto skin =
      std::make_shared<platform::Material>("hand-skin", platform::Color{0.86f, 0.66f, 0.50f, 1.0f});
  // The right hand at the grip, the left one under the barrel, reaching in from the side.
  struct Arm {
    const char* name;
    Vec3 at;
    float yaw;
  };
  for (const Arm& a : {Arm{"RightArm", Vec3(0.27f, -0.29f, 0.34f), -8.0f},
                       Arm{"LeftArm", Vec3(0.15f, -0.28f, 0.58f), 28.0f}}) {
    SceneObject& arm = view.createChild(a.name);
    arm.setLocalPosition(a.at);
    arm.setLocalEulerAngles(Vec3(0.0f, a.yaw, 0.0f));
    arm.setLocalScale(Vec3(0.05f, 0.05f, 0.20f));
    auto& sleeve = arm.addComponent<platform::MeshRenderer>(platform::PrimitiveShape::Box,
                                                            look.CharacterMaterials.front());
    sleeve.setCastShadows(false);
    look.renderers.emplace_back(sleeve);
    SceneObject& hand = arm.createChild("Hand");
    hand.setLocalPosition(Vec3(0.0f, 0.0f, 0.6f));
    hand.setLocalScale(Vec3(1.1f, 1.1f, 0.3f));
    hand.addComponent<platform::MeshRenderer>(platform::PrimitiveShape::Box, skin)
        .setCastShadows(false);
  }

  SceneObject& pickups = engine.createObject("GunPickups");
  std::vector<platform::Weapon*> carried;
  for (std::size_t g = 0; g < scenes::guns().size(); ++g) {
    const Gun& handling = scenes::guns()[g];
    platform::Weapon& weapon = addGun(view, handling, static_cast<int>(g));
    weapon.aimZoom = gunSights()[g].zoom;
    weapon.scope = gunSights()[g].scope;
    carried.push_back(&weapon);
    hud.ammo->guns.emplace_back(weapon);
    guns.Guns.emplace_back(weapon.object());
    auto& pickup = pickups.createChild(std::string(handling.name) + "Pickup")
                       .addComponent<platform::WeaponPickup>();
    pickup.weapon = weapon;
    guns.PickupsGuns.emplace_back(pickup.object());
  }
  game::applyFighterProfile(chosenProfile(engine), body, health, carried);
  auto& sights = player.addComponent<platform::AimDownSights>();
  return {player, view, look, sights};
}

}  // namespace scenes
