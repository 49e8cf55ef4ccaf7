/*
 * Checks how card collections turn server state and stored read lists into stars, badges and
 * completable sets. A test pushes a collection message, names the player's current room, and reads
 * the manager's static state and its sets, where both the room and the read lists decide whether a
 * badge shows. The stored preferences work in both directions: a new document replaces the lists,
 * and marking cards writes them back. One test also drives the set window with more cells than
 * cards.
 */
#include "meta/collections/collection_manager.h"

#include <gmock/gmock.h>

#include "config/records/m_collection_set.h"
#include "meta/collections/collection_set.h"
#include "meta/collections/collection_set_window.h"
#include "meta_fixture.h"
#include "net/storage_handler.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"

namespace sr::testing {
namespace {

using Messages = Velmora::Protocol::Messages;
using ::testing::ElementsAre;

class CollectionStateTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        LiveRoot("Managers").Add<CollectionManager>();
        Frames(1);
        // Card 1 starts out read in each test, so a badge for room 0 needs another unread card,
        // such as card 2.
        Corvex::StorageHandler::Prefs.Set(std::make_shared<Json>(Json{{"readCards", {1}}}));
    }
    /// Cards of rooms 0 and 1, by id and count.
    static Velmora::Protocol::CollectionControl State(const std::vector<std::pair<int, int>>& room0,
                                                      const std::vector<std::pair<int, int>>& room1 = {}) {
        // Rooms are numbered by argument order, and an empty list still sends its set. Each state
        // also carries room 7 with card 99, which the configuration does not have, so each push
        // checks that unknown sets are passed over.
        Velmora::Protocol::CollectionControl state;
        int room = 0;
        for (const auto* cards : {&room0, &room1}) {
            auto* set = state.Items().Add();
            set->SetRoom(room++);
            for (const auto& [id, count] : *cards) {
                auto* card = set->Items().Add();
                card->SetId(id);
                card->SetCount(count);
            }
        }
        auto* unknown = state.Items().Add();
        unknown->SetRoom(7);
        unknown->Items().Add()->SetId(99);
        return state;
    }
    // The position in Items serves as the room number, which works because the configuration lists
    // rooms 0 and 1 in that order.
    static CollectionSet& Set(int room) { return *CollectionManager::Items[static_cast<std::size_t>(room)]; }
};

TEST_F(CollectionStateTest, OnlyAFinishedRoomsSetWithUnreadCardsShowsTheBadge) {
    Push(Messages::Collection, State({{1, 3}}, {{3, 1}}));
    EXPECT_EQ(CollectionManager::Notification.Get(), 0) << "no room is finished before a ship arrives";
    EXPECT_EQ(CollectionManager::Stars.Get(), 2 + 1) << "three copies of a 2-star card add 2";

    // With room 1 current, room 0 counts as finished and its set is enabled, while the set of room
    // 1 is not yet.
    CollectionManager::HandleCurrentRoom(1);
    EXPECT_TRUE(Set(0).IsEnable);
    EXPECT_FALSE(Set(1).IsEnable);
    EXPECT_FALSE(Set(0).IsNotify) << "card 1 is read";
    // An entry with count 0 still counts as owned, so card 2 completes the set and adds its 3
    // stars: 2 + 3 + 1 makes 6.
    Push(Messages::Collection, State({{1, 3}, {2, 0}}, {{3, 1}}));
    EXPECT_TRUE(Set(0).IsNotify) << "card 2, owned with count 0, is new";
    EXPECT_FALSE(Set(1).IsNotify) << "the current room's set never shows the badge";
    EXPECT_EQ(CollectionManager::Notification.Get(), 1);
    EXPECT_TRUE(Set(0).CanComplete());
    EXPECT_EQ(CollectionManager::Stars.Get(), 2 + 3 + 1);
}

TEST_F(CollectionStateTest, MarkingReadFromAChangeHandlerIsSafeAndWritesTheWholeList) {
    CollectionManager::HandleCurrentRoom(1);
    // A window that marks its set read whenever the set changes: the write refills the lists and the sets at once.
    CollectionManager::OnChanged.Subscribe(_scope, [](CollectionSet* set) { set->MarkRead(); });
    // The push raises the change event, whose handler marks cards read and thereby sets the
    // preferences while the push is still being handled. The lists and counts must survive that
    // nested refill.
    Push(Messages::Collection, State({{1, 1}, {2, 4}}));
    EXPECT_EQ(CollectionManager::Notification.Get(), 0);
    EXPECT_THAT(CollectionManager::ReadList, ElementsAre(1, 2));
    const auto& prefs = Corvex::StorageHandler::Prefs.Get();
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ((*prefs)["readCards"], Json({1, 2}));
    EXPECT_EQ(Set(0).Count(2), 4);

    // The argument is the manager's own Data, so input and stored state are the same object; the
    // counts must come through handling it again.
    CollectionManager::Handle(CollectionManager::Data);
    EXPECT_EQ(Set(0).Count(2), 4);

    // A card is new only if it is in neither list: 3 is now in the new list, 1 is in the read
    // list, and 4 is in neither.
    CollectionManager::MarkNew({3});
    EXPECT_FALSE(CollectionManager::IsNew(3));
    EXPECT_FALSE(CollectionManager::IsNew(1));
    EXPECT_TRUE(CollectionManager::IsNew(4));
    EXPECT_EQ((*Corvex::StorageHandler::Prefs.Get())["newCards"], Json({3}));
}

TEST_F(CollectionStateTest, AFreshPreferencesDocumentReplacesBothLists) {
    CollectionManager::HandleCurrentRoom(1);
    Push(Messages::Collection, State({{1, 1}}));
    EXPECT_EQ(CollectionManager::Notification.Get(), 0);
    // Malformed entries are dropped one by one: the text "x" is skipped and 2 is kept, while a
    // number in place of a list gives an empty list.
    Corvex::StorageHandler::Prefs.Set(std::make_shared<Json>(Json{{"readCards", {"x", 2}}, {"newCards", 5}}));
    EXPECT_THAT(CollectionManager::ReadList, ElementsAre(2));
    EXPECT_TRUE(CollectionManager::NewList.empty());
    EXPECT_EQ(CollectionManager::Notification.Get(), 1) << "card 1 is no longer read";
}

TEST_F(CollectionStateTest, TheSetWindowHidesSpareCellsAndCompletesASetThatPaysNoChest) {
    // Room 2 as the current one makes both configured rooms finished, so the set of room 1 can be
    // completed.
    CollectionManager::HandleCurrentRoom(2);
    Push(Messages::Collection, State({{1, 1}}, {{3, 1}}));
    CollectionSet& set = Set(1);  // one card and no prize chest
    ASSERT_TRUE(set.CanComplete());
    ASSERT_EQ(set.Model->Prize, nullptr);

    Node& root = LiveRoot("Window");
    auto& window = root.Add<CollectionSetWindow>();
    // Three cells for a set of one card leave two spare, which the window must deactivate.
    for (int i = 0; i < 3; ++i) window._cards.push_back(root.AddChild("Card").Add<CollectionCard>());
    Frames(1);
    window.Set(&set);
    std::vector<bool> shown;
    for (const auto& card : window._cards) shown.push_back(card->GetNode().ActiveSelf());
    EXPECT_THAT(shown, ElementsAre(true, false, false));
    window.Complete();  // the completion goes out with no prize to name
}

}  // namespace
}  // namespace sr::testing
