#pragma once
// What the fight tells the player on the heads-up display beyond its counters, all drawn round
// the crosshair and none taking a press: the hit marker (a body hit and a head hit marked
// apart), the arrow to where the last harm came from, the ring that fills over the gun's reload
// and the callout of a kill. Built onto the display once the player and its guns exist.

namespace scenes {

struct GameplayHud;
struct PlayerParts;

void buildFeedbackHud(const GameplayHud& hud, const PlayerParts& player);

}  // namespace scenes
