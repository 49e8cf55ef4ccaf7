/*
 * Plays the explosion 1.8 seconds after a bomb's cue or 1.5 after a shield's; both delays share
 * one name, so a single cancel stops either.
 */
#include "slot/raids/bomb_explosion_sound.h"

#include "slot/raids/raid_sound.h"

namespace sr {

namespace {
constexpr Seconds kBombBlastAt{1.8};
constexpr Seconds kShieldBlastAt{1.5};
constexpr const char* kName = "Play";
}  // namespace

void BombExplosionSound::PlayBombSound() {
    After(kName, kBombBlastAt, [this] { Play(); });
}

void BombExplosionSound::PlayShieldSound() {
    After(kName, kShieldBlastAt, [this] { Play(); });
}

void BombExplosionSound::Play() {
    RaidSound::Play("ship_bomb_explosion");
}

void BombExplosionSound::Silence() {
    Cancel(kName);
}

}  // namespace sr
