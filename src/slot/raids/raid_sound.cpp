/*
 * Looks each name up in the sound database first and hands unknown names directly to SoundPlayer.
 */
#include "slot/raids/raid_sound.h"

#include "engine/audio/sound_player.h"
#include "ui/sound/sound_database.h"

namespace sr {

void RaidSound::Play(const std::string& name) {
    auto& database = SoundDatabase::Instance();
    if (database.Find(name)) {
        database.Play(name);
    } else {
        SoundPlayer::Play(name);
    }
}

}  // namespace sr
