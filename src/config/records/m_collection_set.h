#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/records/record_reads.h"

namespace sr {

class MChest;

/// One card of a collection.
class MCollectionItem : public Record {
public:
    explicit MCollectionItem(const Json& node);

    int Id = 0;
    int Rarity = 0;

    [[nodiscard]] std::string Title() const;
    /// The address of the card's picture.
    [[nodiscard]] std::string SpriteId() const { return "card-" + std::to_string(Id); }
};

/// The card collection of one ship room, with the chest paid for completing it.
class MCollectionSet : public Record {
public:
    explicit MCollectionSet(const Json& node);

    int Room = 0;
    MChest* Prize = nullptr;
    std::vector<std::unique_ptr<MCollectionItem>> Items;
};

}  // namespace sr
