#pragma once
// What each gun of the gun shop looks like in the player's hands: a few low-poly parts (receiver,
// barrel, stock, magazine, grip and what sets the gun apart) in metres, the barrel along +z. Each
// has a silhouette of its own: the carbine's medium barrel and stock, the submachine gun short
// with a long magazine and no stock, the rifle long with a wooden stock, the machine gun bulky
// with a box magazine and a bipod, the sniper the longest with its scope on top.

#include <array>

#include "platform/engine/fwd.hpp"
#include "scenes/common/armory.hpp"

namespace scenes {

// Builds gun `index` (the gun shop's order; out of range takes the carbine) under `gun`, which
// it leaves unscaled, and returns the muzzle: the point at the barrel's end where a shot's flash
// shows. No part casts a shadow: the gun is drawn in the eye's own space.
platform::SceneObject& buildGunModel(platform::SceneObject& gun, int index);

}  // namespace scenes
