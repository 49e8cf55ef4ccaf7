#include "config/records/m_bonus_wheel.h"

namespace sr {

MBonusWheel::MBonusWheel(const Json& node)
    : Item(record::Enum<ItemType>(node, "item")), Value(record::Ints(node, "value")) {}

}  // namespace sr
