#include "config/records/m_bet.h"

namespace sr {

MBet::MBet(const Json& node)
    : MinEnergy(JsonDataUtil::Int(&node, "minEnergy", 0)),
      MaxEnergy(JsonDataUtil::Int(&node, "maxEnergy", 0)),
      Count(record::Ints(node, "count")) {}

}  // namespace sr
