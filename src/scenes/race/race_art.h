#pragma once

#include <string>
#include <string_view>

#include "engine/render/sprite.h"

namespace sr::race_art {

/// A picture of the race's own atlas ("splash", "finish").
[[nodiscard]] SpritePtr Race(std::string_view name);
/// The race-track picture of a ship; the default ship for an unknown or empty id.
[[nodiscard]] SpritePtr Ship(const std::string& shipId);
/// A player's face; the default face for none.
[[nodiscard]] SpritePtr Avatar(const std::string& avatar);
/// A league's cup or waters, by the league's number; none out of range.
[[nodiscard]] SpritePtr Cup(int league);
[[nodiscard]] SpritePtr Waters(int league);
/// The league's name as texts and sprites know it ("GoldLeague"); empty out of range.
[[nodiscard]] std::string LeagueName(int league);
/// The room from which racing opens; 0 before the configuration is loaded.
[[nodiscard]] int ActivationRoom();

}  // namespace sr::race_art
