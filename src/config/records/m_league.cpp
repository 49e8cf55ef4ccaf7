/*
 * Reads a league and fills its four chest pointers in a late link, from model numbers kept since
 * construction.
 */
#include "config/records/m_league.h"

#include <array>
#include <optional>

#include "config/game_model.h"
#include "config/records/m_project.h"

namespace sr {

MLeague::MLeague(const Json& node)
    : Type(record::Enum<League>(node, "type")),
      PrizeMultiplier(JsonDataUtil::Float(&node, "prizeMultiplier", 0)),
      Distance(JsonDataUtil::Int(&node, "distance", 0)) {
    // Matched by index with the keys here and the slots in the link, so the three arrays must keep
    // the same order.
    std::array<std::optional<int>, 4> models;
    const std::array<const char*, 4> keys{"chest", "firstPlace", "secondPlace", "thirdPlace"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        JsonDataUtil::Int(&node, keys[i], [&](int model) { models[i] = model; });
    }
    record::Link([this, models] {
        const std::array<MChest**, 4> slots{&Chest, &FirstPlace, &SecondPlace, &ThirdPlace};
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // A number that was not read leaves its pointer null instead of looking up model 0.
            if (models[i]) *slots[i] = GameModel::Project->Chest(*models[i]);
        }
    });
}

}  // namespace sr
