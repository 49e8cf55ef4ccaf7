/*
 * Reads one day's bonus and has a late link turn its chest number into a pointer; no number counts
 * as 0.
 */
#include "config/records/m_daily_bonus.h"

#include "config/game_model.h"
#include "config/records/m_project.h"

namespace sr {

MDailyBonus::MDailyBonus(const Json& node) : Days(JsonDataUtil::Int(&node, "days", 0)) {
    const int model = JsonDataUtil::Int(&node, "chest", 0);
    record::Link([this, model] { Prize = GameModel::Project->Chest(model); });
}

}  // namespace sr
