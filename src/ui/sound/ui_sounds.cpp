/*
 * Plays interface sounds by two routes: button clicks go straight to `SoundPlayer`, while extra
 * sounds go through `SoundDatabase`.
 */
#include "ui/sound/ui_sounds.h"

#include "engine/audio/sound_player.h"
#include "engine/widgets/button.h"
#include "ui/sound/sound_database.h"

namespace sr {

void PlayClick::OnCreate() {
    if (Button* button = GetNode().Get<Button>()) button->AddListener(*this, [this] { SoundPlayer::Play(_sound); });
}

void UIExtraSound::Play() {
    SoundDatabase::Play(_nameSound);
}

}  // namespace sr
