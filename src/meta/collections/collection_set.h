#pragma once

#include <map>
#include <string>
#include <vector>

#include "protocol/sailrace.fwd.h"

namespace sr {

class MCollectionSet;
namespace Protocol = Velmora::Protocol;

/// The player's state of one room's card collection: the owned count of each card, whether the set was
/// completed, and whether it shows the badge for cards not looked at yet.
class CollectionSet {
public:
    explicit CollectionSet(const MCollectionSet& model);

    const MCollectionSet* Model;
    /// Card id to owned count.
    std::map<int, int> Items;
    bool IsComplete = false;
    bool IsNotify = false;
    /// The set's room is finished: below the ship's current room.
    bool IsEnable = false;

    [[nodiscard]] std::string CaptainName() const;
    /// The rarity of every owned card kind, whatever the count.
    [[nodiscard]] int Stars() const;
    [[nodiscard]] bool CanComplete() const;
    [[nodiscard]] int Count(int card) const;
    /// The owned card ids, a copy that stays valid while the set changes.
    [[nodiscard]] std::vector<int> CardIds() const;

    /// Sends the completion request unless the set is complete.
    void Complete() const;
    void MarkRead();
    void CheckEnable();
    void Set(const Protocol::CollectionSet& state);
};

}  // namespace sr
