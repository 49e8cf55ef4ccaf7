/*
 * Builds pictures and buttons from the "hud/" sprites. HudButton starts from HudPicture and makes
 * the result tappable.
 */
#include "scenes/hud/hud_art.h"

#include "engine/assets/assets.h"
#include "engine/audio/sound_player.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "scenes/kit/kit.h"

namespace sr::scenes {

Image& HudPicture(Node& parent, std::string name, std::string_view sprite, const kit::Place& place) {
    Node& node = kit::Box(parent, std::move(name), place);
    auto& image = node.Add<Image>();
    image.SetSprite(Assets::GetSprite("hud/" + std::string(sprite)));
    // A missing sprite is tolerated here and leaves the image type as it was.
    if (image.sprite && image.sprite->borders.Any()) image.SetType(ImageType::Sliced);
    // Plain pictures let taps through to what lies behind; HudButton turns this back on.
    image.raycastTarget = false;
    return image;
}

Button& HudButton(Node& parent, std::string name, std::string_view sprite, const kit::Place& place) {
    Image& image = HudPicture(parent, std::move(name), sprite, place);
    image.raycastTarget = true;
    auto& button = image.GetNode().Add<Button>();
    // Callers add their own action as a further listener beside this sound.
    button.AddListener(button, [] { SoundPlayer::Play("click"); });
    return button;
}

}  // namespace sr::scenes
