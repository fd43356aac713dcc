/*
 * Names the kit's component types so headers can refer to them without their definitions.
 */
#pragma once

namespace platform {

class Hands;
class PainOverlay;
class PlayerBody;
class PlayerHealth;
class Weapon;
class WeaponPickup;

}  // namespace platform
