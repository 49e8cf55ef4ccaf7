/*
 * Reads pet kinds and levels; a kind's name and description come from text keys built from its id.
 */
#include "config/records/m_pet.h"

#include "config/m_util.h"

namespace sr {

MPet::MPet(const Json& node)
    : Id(record::Text(node, "id")),
      MaxLevel(JsonDataUtil::Int(&node, "maxLevel", 0)),
      Cabin(JsonDataUtil::Int(&node, "cabin", 0)),
      AbilityCoef(JsonDataUtil::Float(&node, "abilityCoef", 0)),
      AbilityChance(JsonDataUtil::Float(&node, "abilityChance", 0)) {}

// For id "cat" this asks for "pets.name.cat", so a new pet needs texts under both this prefix and
// "pets.ability.".
std::string MPet::Name() const {
    return MUtil::Tr("pets.name." + Id);
}
std::string MPet::Description() const {
    return MUtil::Tr("pets.ability." + Id);
}

MPetLevel::MPetLevel(const Json& node)
    : Level(JsonDataUtil::Int(&node, "level", 0)),
      Exp(JsonDataUtil::Int(&node, "exp", 0)),
      DurationTime(JsonDataUtil::Int(&node, "durationTime", 0)) {}

}  // namespace sr
