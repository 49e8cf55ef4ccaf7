#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace sr {

/// The art package of one tournament, loaded by its address (the tournament's id): the coin icon, the reel
/// symbols and the widget picture.
struct TournamentBundle {
    std::string Id;
    SpritePtr CoinIcon;
    SpritePtr SlotIcon;
    SpritePtr SlotIconBlur;
    SpritePtr WidgetIcon;
};

/// Loads a package by address and calls back with it, or with null when the load failed. The scene that knows
/// where the packages live sets it.
using TournamentBundleLoader =
    std::function<void(const std::string& address, std::function<void(std::shared_ptr<TournamentBundle>)> done)>;

}  // namespace sr
