/*
 * Reads a room's card collection, building its cards at once and leaving the prize chest to a late
 * link that looks it up by model number.
 */
#include "config/records/m_collection_set.h"

#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_project.h"

namespace sr {

MCollectionItem::MCollectionItem(const Json& node)
    : Id(JsonDataUtil::Int(&node, "id", 0)), Rarity(JsonDataUtil::Int(&node, "rarity", 0)) {}

std::string MCollectionItem::Title() const {
    // The number follows "title" with no dot, so card 7 asks for "collections.card.title7".
    return MUtil::Tr("collections.card.title" + std::to_string(Id));
}

MCollectionSet::MCollectionSet(const Json& node)
    : Room(JsonDataUtil::Int(&node, "room", 0)), Items(record::List<MCollectionItem>(node, "items")) {
    const int model = JsonDataUtil::Int(&node, "chest", 0);
    record::Link([this, model] { Prize = GameModel::Project->Chest(model); });
}

}  // namespace sr
