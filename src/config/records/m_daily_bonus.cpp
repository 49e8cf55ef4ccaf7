#include "config/records/m_daily_bonus.h"

#include "config/game_model.h"
#include "config/records/m_project.h"

namespace sr {

MDailyBonus::MDailyBonus(const Json& node) : Days(JsonDataUtil::Int(&node, "days", 0)) {
    const int model = JsonDataUtil::Int(&node, "chest", 0);
    record::Link([this, model] { Prize = GameModel::Project->Chest(model); });
}

MBet::MBet(const Json& node)
    : MinEnergy(JsonDataUtil::Int(&node, "minEnergy", 0)),
      MaxEnergy(JsonDataUtil::Int(&node, "maxEnergy", 0)),
      Count(record::Ints(node, "count")) {}

MBonusWheel::MBonusWheel(const Json& node)
    : Item(record::Enum<ItemType>(node, "item")), Value(record::Ints(node, "value")) {}

MTutorial::MTutorial(const Json& node)
    : Id(record::Text(node, "id")), Step(JsonDataUtil::Int(&node, "clientStep", 0)) {}

}  // namespace sr
