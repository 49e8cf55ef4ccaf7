/*
 * Reads reward items and sea events, and derives an item's text, name and pictures from its type
 * and count.
 */
#include "config/records/m_game_item.h"

#include "config/game_model.h"
#include "config/m_util.h"
#include "config/util_formating.h"

namespace sr {

MGameItem::MGameItem(const Json& node)
    : Type(record::Enum<ItemType>(node, "type")),
      TypeId(record::Text(node, "typeId")),
      Count(JsonDataUtil::Long(&node, "count", 0)),
      Chance(JsonDataUtil::Float(&node, "chance", 0)) {}

// Takes an int count, although the field it fills is 64 bits wide.
MGameItem::MGameItem(ItemType type, int count, float chance, std::string typeId)
    : Type(type), TypeId(std::move(typeId)), Count(count), Chance(chance) {}

std::string MGameItem::CountText() const {
    if (Type == ItemType::Money) return UtilFormating::GetShortMoneyStringRec(Count);
    return std::to_string(Count);
}

// Named after the type alone, so two ships with different type ids share one name.
std::string MGameItem::ChestName() const {
    return MUtil::Name(Type);
}

SpritePtr MGameItem::Sprite() const {
    return GameModel::Sprite(Type, false);
}

SpritePtr MGameItem::SmallSprite() const {
    return GameModel::Sprite(Type, true);
}

MEvent::MEvent(const Json& node)
    : Type(record::Enum<EventType>(node, "type")), Value(JsonDataUtil::Int(&node, "value", 0)) {}

// A type not listed here counts as not negative, so a new harmful event has to be added to the
// cases.
bool MEvent::IsNegative() const {
    switch (Type) {
        case EventType::Crash:
        case EventType::Storm:
        case EventType::Hole:
        case EventType::Pirates:
        case EventType::Fire: return true;
        default: return false;
    }
}

}  // namespace sr
