/*
 * Keeps the player's card sets in step with four inputs: the configuration, the preferences, the
 * ship's room and the server's collection messages. They lead to Refresh or Handle, which update
 * the sets, announce them through OnChanged and recompute the badge count and the stars. The
 * inputs may come in different orders: what arrives early waits in the static members, and Refresh
 * applies the last server state again.
 */
#include "meta/collections/collection_manager.h"

#include <algorithm>

#include "base/log.h"
#include "config/game_model.h"
#include "config/records/m_collection_set.h"
#include "config/records/m_project.h"
#include "meta/collections/collection_set.h"
#include "net/storage_handler.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "ship/ship_manager.h"

namespace sr {

using Messages = Velmora::Protocol::Messages;

std::vector<std::unique_ptr<CollectionSet>> CollectionManager::Items;
Command<CollectionSet*> CollectionManager::OnChanged;
Reactive<int> CollectionManager::Notification{0};
Reactive<int> CollectionManager::Stars{0};
std::vector<int> CollectionManager::ReadList;
std::vector<int> CollectionManager::NewList;
CollectionManager::ControlPtr CollectionManager::Data;
std::optional<int> CollectionManager::CurrentRoom;

namespace {

// A missing key or a value that is no array gives an empty list, so the caller's old list is
// emptied, not kept. Elements that are no integer are skipped one by one: 4, "x", 7 gives 4 and 7.
std::vector<int> ReadIds(const Json& prefs, const char* key) {
    std::vector<int> ids;
    const auto it = prefs.find(key);
    if (it == prefs.end() || !it->is_array()) return ids;
    for (const auto& element : *it) {
        if (element.is_number_integer()) {
            ids.push_back(element.get<int>());
        } else {
            Log::Warn("Preference {} holds a card id that is no integer", key);
        }
    }
    return ids;
}

// Appends the ids not yet listed; whether any was new.
bool AddIds(std::vector<int>& list, const std::vector<int>& ids) {
    bool added = false;
    for (int id : ids) {
        if (std::find(list.begin(), list.end(), id) != list.end()) continue;
        list.push_back(id);
        added = true;
    }
    return added;
}

}  // namespace

// --- The component -------------------------------------------------------------------------------------------

void CollectionManager::Init() {
    Corvex::StorageHandler::Prefs.Subscribe(*this, [](const std::shared_ptr<Json>& prefs) {
        if (prefs) ReadPrefs(prefs.get());
    });
    ShipManager::CurrentRoom.Subscribe(*this, [](int room) { HandleCurrentRoom(room); });
    GameModel::Check(*this, [] { DoInit(); });
}

void CollectionManager::OnHandleMessage(int messageId, const Corvex::Bytes& data) {
    if (messageId != Messages::Collection) return;
    ControlPtr state;
    try {
        // A parse failure throws before anything is stored, so Data and the sets keep the last
        // state that could be read.
        state = Protocol::CollectionControl::ParseShared(
            std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    } catch (const std::exception& e) {
        Log::Error("Collection state is malformed and is dropped: {}", e.what());
        return;
    }
    Handle(std::move(state));
}

// --- Rules ---------------------------------------------------------------------------------------------------

void CollectionManager::ReadPrefs(const Json* prefs) {
    if (!prefs || !prefs->is_object()) return;
    // Both lists are replaced before Refresh runs, since CollectionSet::Set reads ReadList to
    // decide on the badge.
    ReadList = ReadIds(*prefs, ReadCardsKey);
    NewList = ReadIds(*prefs, NewCardsKey);
    Refresh();
}

void CollectionManager::DoInit() {
    // The sets are built once. Tiles and the set window hold pointers into Items, and a second run
    // would append each set again.
    if (!Items.empty() || !GameModel::Project) return;
    for (const auto& model : GameModel::Project->Collections) Items.push_back(std::make_unique<CollectionSet>(*model));
    RefreshNotification();
    // A server state that came before the configuration found no sets to fill. Refresh applies it
    // now, provided a room is already known.
    if (CurrentRoom && *CurrentRoom > 0) Refresh();
}

void CollectionManager::HandleCurrentRoom(int room) {
    // Stored even when it is 0 or less, so the next CheckEnable sees it, but such a room causes no
    // refresh by itself.
    CurrentRoom = room;
    if (room > 0) Refresh();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the copy is wanted, see the header
void CollectionManager::MarkRead(std::vector<int> ids) {
    AddIds(ReadList, ids);
    // The ids must be in the list before this write, because the write refills the lists from the
    // preferences.
    Corvex::StorageHandler::SetPrefs(ReadCardsKey, Json(ReadList));
    RefreshNotification();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the copy is wanted, see the header
void CollectionManager::MarkNew(std::vector<int> ids) {
    AddIds(NewList, ids);
    Corvex::StorageHandler::SetPrefs(NewCardsKey, Json(NewList));
}

bool CollectionManager::IsNew(int card) {
    const auto listed = [card](const std::vector<int>& list) {
        return std::find(list.begin(), list.end(), card) != list.end();
    };
    return !listed(NewList) && !listed(ReadList);
}

void CollectionManager::RefreshNotification() {
    Notification.Set(
        static_cast<int>(std::count_if(Items.begin(), Items.end(), [](const auto& set) { return set->IsNotify; })));
}

// CheckEnable goes first, so listeners see the right lock state. Handle then works out the badges
// again for the current room and read list; with no server state yet, the sets keep their cards
// and flags.
void CollectionManager::Refresh() {
    for (const auto& set : Items) {
        set->CheckEnable();
        OnChanged.Execute(set.get());
    }
    if (Data) Handle(Data);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): held on purpose
void CollectionManager::Handle(ControlPtr state) {
    // `state` is held here, so a handler that replaces `Data` (or hands it back in) cannot free what is walked.
    Data = state;
    for (const auto& reported : state->Items()) {
        const auto it = std::find_if(Items.begin(), Items.end(),
                                     [&](const auto& set) { return set->Model->Room == reported.Room(); });
        // A reported room without a configured set is skipped. A configured set that is not
        // reported keeps its last state.
        if (it == Items.end()) continue;
        CollectionSet* set = it->get();
        set->Set(reported);
        OnChanged.Execute(set);
    }
    RefreshNotification();
    int stars = 0;
    // Summed over all sets, not just the reported ones, so a partial report still gives the full
    // total.
    for (const auto& set : Items) stars += set->Stars();
    Stars.Set(stars);
}

}  // namespace sr
