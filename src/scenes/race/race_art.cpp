/*
 * Finds the race screens' sprites by building asset addresses from ids and league numbers, with
 * default pictures for ships and avatars.
 */
#include "scenes/race/race_art.h"

#include <array>

#include "config/game_model.h"
#include "config/records/m_project.h"
#include "engine/assets/assets.h"
#include "ship/ships_manager.h"

namespace sr::race_art {

namespace {

// The index is the league's number, and the strings become part of asset addresses and text keys,
// so neither the order nor the spelling can change alone.
constexpr std::array<const char*, 10> kLeagues{"Losers",        "IronLeague",       "CopperLeague",   "SteelLeague",
                                               "SilverLeague",  "GoldLeague",       "PlatinumLeague", "DiamondLeague",
                                               "AllStarLeague", "UniverseChampions"};

// The fallback is looked up only when the first address has no sprite, and its result is returned
// unchecked.
SpritePtr Found(const std::string& address, const std::string& fallback) {
    if (auto sprite = Assets::GetSprite(address)) return sprite;
    return Assets::GetSprite(fallback);
}

}  // namespace

SpritePtr Race(std::string_view name) {
    return Assets::GetSprite("race/" + std::string(name));
}

SpritePtr Ship(const std::string& shipId) {
    if (ShipsManager::Instance) {
        // The ships manager's own picture comes first; the address lookup serves when there is no
        // manager or it has no sprite.
        if (auto sprite = ShipsManager::Instance->GetShip(shipId).SpriteSailrace) return sprite;
    }
    return Found("ships/" + (shipId.empty() ? std::string("ship_default") : shipId), "ships/ship_default");
}

SpritePtr Avatar(const std::string& avatar) {
    return Found("avatars/" + (avatar.empty() ? std::string("default") : avatar), "avatars/default");
}

std::string LeagueName(int league) {
    // The range is tested before the cast, so -1 and 10 both give an empty name.
    return league >= 0 && league < static_cast<int>(kLeagues.size()) ? kLeagues[static_cast<std::size_t>(league)] : "";
}

SpritePtr Cup(int league) {
    const auto name = LeagueName(league);
    // Number 5 becomes "leagues/cup_GoldLeague".
    return name.empty() ? nullptr : Assets::GetSprite("leagues/cup_" + name);
}

SpritePtr Waters(int league) {
    const auto name = LeagueName(league);
    return name.empty() ? nullptr : Assets::GetSprite("leagues/map_" + name);
}

int ActivationRoom() {
    return GameModel::Project ? GameModel::Project->SailraceTutorActivation : 0;
}

}  // namespace sr::race_art
