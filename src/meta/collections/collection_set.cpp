/*
 * Holds one room's owned cards and derives stars, completion and the badge from them. Set replaces
 * the whole state with what the server reports, and the other methods read that result or send
 * requests. The lock and the badge also depend on CollectionManager's CurrentRoom and ReadList, so
 * they have to be worked out again when those change.
 */
#include "meta/collections/collection_set.h"

#include <algorithm>

#include "config/m_util.h"
#include "config/records/m_collection_set.h"
#include "meta/collections/collection_manager.h"
#include "net/client.h"
#include "net/messages_util.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"

namespace sr {

using Messages = Velmora::Protocol::Messages;

CollectionSet::CollectionSet(const MCollectionSet& model) : Model(&model) {
    CheckEnable();
}

std::string CollectionSet::CaptainName() const {
    return MUtil::Tr("avatar.name." + std::to_string(Model->Room));
}

int CollectionSet::Stars() const {
    int stars = 0;
    for (const auto& card : Model->Items) {
        // Each owned kind counts once: a rarity 1 card owned five times and a rarity 4 card owned
        // once give 5 stars.
        if (Items.contains(card->Id)) stars += card->Rarity;
    }
    return stars;
}

bool CollectionSet::CanComplete() const {
    return !IsComplete && std::all_of(Model->Items.begin(), Model->Items.end(),
                                      [this](const auto& card) { return Items.contains(card->Id); });
}

int CollectionSet::Count(int card) const {
    const auto it = Items.find(card);
    return it != Items.end() ? it->second : 0;
}

std::vector<int> CollectionSet::CardIds() const {
    std::vector<int> ids;
    ids.reserve(Items.size());
    for (const auto& [id, count] : Items) ids.push_back(id);
    return ids;
}

void CollectionSet::Complete() const {
    if (IsComplete) return;
    // IsComplete is left alone here; it changes when a server state reaches Set.
    Corvex::Client::Send(Corvex::MessagesUtil::BuildInt(Messages::CollectionComplete, Model->Room));
}

void CollectionSet::MarkRead() {
    if (!IsNotify || Items.empty()) return;
    // Cleared before the call below. That write refreshes the sets and the open window, which
    // calls MarkRead again, and the cleared flag ends that second round.
    IsNotify = false;
    CollectionManager::MarkRead(CardIds());
}

void CollectionSet::CheckEnable() {
    // With room 4 current, the sets of rooms 1 to 3 are enabled and the set of room 4 is not. An
    // unknown room counts as 0.
    IsEnable = Model->Room < CollectionManager::CurrentRoom.value_or(0);
}

void CollectionSet::Set(const Protocol::CollectionSet& state) {
    IsComplete = state.Complete();
    Items.clear();
    for (const auto& card : state.Items()) Items[card.Id()] = card.Count();
    IsNotify = false;
    // Must come before the badge check: a locked set gets no badge, even for unread cards.
    CheckEnable();
    if (IsEnable && !Items.empty()) {
        const auto& read = CollectionManager::ReadList;
        IsNotify = std::any_of(state.Items().begin(), state.Items().end(), [&](const Protocol::CollectionItem& card) {
            return std::find(read.begin(), read.end(), card.Id()) == read.end();
        });
    }
}

}  // namespace sr
