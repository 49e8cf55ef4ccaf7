/*
 * Gives the configuration model its pictures: chests through look-ups that run on request, items
 * and metrics as lists copied when FillModelArt runs.
 */
#include "config/game_model.h"
#include "config/records/enum_names.h"
#include "config/records/game_enums.h"
#include "engine/assets/assets.h"
#include "scenes/meta/meta_scenes.h"

namespace sr::scenes {

namespace {

GameModel::SpriteAtlas FromAtlas(const std::string& name) {
    // The name is captured by value, so the look-up can outlive the caller's string; a missing
    // atlas yields null.
    return [name](std::string_view sprite) -> SpritePtr {
        auto atlas = Assets::GetAtlas(name);
        return atlas ? atlas->Find(sprite) : nullptr;
    };
}

}  // namespace

void FillModelArt() {
    GameModel* model = GameModel::Instance;
    if (!model) return;
    model->_chestsAtlas = FromAtlas("chests");
    model->_questPrizeAtlas = FromAtlas("chests");
    if (auto items = Assets::GetAtlas("items")) model->_itemSprites = items->Sprites();
    // Emptied first, so a second run does not double the entries.
    model->_questSprites.clear();
    for (const auto& [name, value] : EnumNames<GameMetric>::kNames) {
        if (SpritePtr sprite = Assets::GetSprite("quests/metric_" + EnumText::Lower(name))) {
            model->_questSprites.push_back({sprite, static_cast<GameMetric>(value)});
        }
    }
}

}  // namespace sr::scenes
