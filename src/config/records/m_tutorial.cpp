/*
 * Reads one tutorial step; its number comes from "clientStep", by default 0.
 */
#include "config/records/m_tutorial.h"

namespace sr {

MTutorial::MTutorial(const Json& node)
    : Id(record::Text(node, "id")), Step(JsonDataUtil::Int(&node, "clientStep", 0)) {}

}  // namespace sr
