#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/event.h"
#include "base/json.h"
#include "base/reactive.h"
#include "net/message_handler.h"
#include "protocol/sailrace.fwd.h"

namespace sr {

class CollectionSet;
namespace Protocol = Velmora::Protocol;

/// The card collections: one set per configured room, the player's cards as the server pushes them (8320), the
/// stars of every owned card kind, and the number of finished rooms' sets with cards not looked at yet.
///
/// Two lists in the server-stored preferences say which cards the player has looked at ("readCards") and which
/// were already shown as new ("newCards"); ids are only added, and every write sends the whole list. Each new
/// preferences document refills both lists and refreshes every set. A drop changes nothing here.
class CollectionManager : public Corvex::MessageHandler {
public:
    using ControlPtr = std::shared_ptr<Protocol::CollectionControl>;
    static constexpr const char* ReadCardsKey = "readCards";
    static constexpr const char* NewCardsKey = "newCards";

    static std::vector<std::unique_ptr<CollectionSet>> Items;
    static Command<CollectionSet*> OnChanged;
    static Reactive<int> Notification;
    static Reactive<int> Stars;
    static std::vector<int> ReadList;
    static std::vector<int> NewList;
    static ControlPtr Data;
    /// The current room of the own ship; none before a ship is known.
    static std::optional<int> CurrentRoom;

    /// The ids are taken by value: writing the preferences refills the lists and the sets at once.
    static void MarkRead(std::vector<int> ids);
    static void MarkNew(std::vector<int> ids);
    /// A dropped card is new when it is in neither list.
    [[nodiscard]] static bool IsNew(int card);
    static void RefreshNotification();
    static void Refresh();
    /// Safe when given `Data` itself: the state stays alive and unchanged while it is walked.
    static void Handle(ControlPtr state);
    static void DoInit();
    /// Follows the own ship's current room.
    static void HandleCurrentRoom(int room);
    static void ReadPrefs(const Json* prefs);

protected:
    void Init() override;
    void OnHandleMessage(int messageId, const Corvex::Bytes& data) override;
};

}  // namespace sr
