/*
 * Tests the chest screen, first the labels, times and names it derives from its input, then the
 * flow from `GameManager::OnOpenChest` to `ChestController::OnClose`. The fixture builds a small
 * scene and records two lists, the elements shown and the chests closed, which the tests compare
 * in order. The durations passed to `Run` matter: each has to outlast the fade, group time or
 * closing delay it waits for.
 */
#include "meta/chests/chest_controller.h"

#include <gmock/gmock.h>

#include "config/records/m_project.h"
#include "engine/scene/drawable.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/label.h"
#include "meta/collections/collection_cards_vfx_controller.h"
#include "meta_fixture.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"

namespace sr::testing {
namespace {

using ::testing::ElementsAre;
using Item = Velmora::Protocol::GameItem;

Item MakeItem(ItemType type, std::int64_t count, std::string typeId = {}) {
    Item item;
    item.SetType(static_cast<int>(type));
    item.SetCount(count);
    item.SetTypeId(std::move(typeId));
    return item;
}

TEST(ChestLabels, SayWhatEachItemGives) {
    struct Case {
        Item item;
        const char* label;
    };
    // A count of 0 is still labelled as one, and thousands are set apart by a comma.
    const Case cases[] = {
        {MakeItem(ItemType::Money, 1500), "+1,500"},
        {MakeItem(ItemType::Energy, 0), "+1"},
        {MakeItem(ItemType::Food, 3), "+3"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChestController::Label(c.item), c.label) << c.item.Type();
}

TEST(ChestLabels, CardGroupsLeaveByTheirSize) {
    std::vector<double> seconds;
    for (int n = 0; n <= 10; ++n) seconds.push_back(ChestController::CardGroupTime(n).count());
    // The position in the list is the group's size. Sizes 1 and 2 both stay 3 seconds and 9 stays
    // 8; 0 and 10 lie outside the sizes a group can have and give 0.
    EXPECT_THAT(seconds, ElementsAre(0, 3, 3, 4, 5, 6, 7, 7, 8, 8, 0));
    EXPECT_EQ(ChestController::ArtName("Chest_gold_race"), "Chest_gold");
    // An empty name and a missing chest both have a fallback, so neither needs a check by the
    // caller.
    EXPECT_EQ(ChestController::ArtName(""), "Default");
    EXPECT_EQ(ChestController::OpeningState(nullptr), "Open_Chest_v3");
}

/// The chest screen with an element per item type it meets, each hidden by a tap as the scene does.
class ChestScreenTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        Node& root = LiveRoot("Canvas");
        for (const char* type : {"Money", "Energy", "Card", "Food"}) Element(root, type, "Chest");
        Element(root, "Chest", "Main");
        Element(root, "OpenedChest", "Chest");
        Node& screen = root.AddChild("Screen");
        Node& cards = screen.AddChild("Cards");
        controller = &screen.Add<ChestController>();
        // The layout for `n` cards goes in at index `n - 1`, so the order of this loop matters: a
        // group of nine is found at index 8.
        for (int n = 1; n <= 9; ++n) {
            Node& layout = cards.AddChild("Layout" + std::to_string(n));
            auto& group = layout.Add<CollectionCardsVFXController>();
            for (int i = 0; i < n; ++i) group._setOfCards.push_back(layout.AddChild("Card").Add<CollectionCardVFX>());
            controller->_cardsVFXControllers.push_back(group);
        }
        ChestController::OnClose.Subscribe(_scope, [this](const std::shared_ptr<Velmora::Protocol::Chest>& chest) {
            // A close without a chest is recorded as "none", so it would show up in the compared
            // list.
            closed.push_back(chest ? chest->Id() : "none");
        });
        UIElements::Current().showCalled.Subscribe(_scope,
                                                   [this](const std::string& name, const std::string& category) {
                                                       // `OpenedChest` has this category too, so the exact
                                                       // lists in the tests also show that it was not
                                                       // called up for their chests.
                                                       if (category == "Chest") shown.push_back(name);
                                                   });
        Frames(2);
    }
    static void Element(Node& parent, const std::string& name, const std::string& category) {
        Node& node = parent.AddChild(name);
        node.Add<Canvas>();
        auto& element = node.Add<UIElement>();
        element.name = name;
        element.category = category;
        // The fade lasts 0.1 seconds, and `TapThrough` runs 0.2, so an item has left before the
        // next check.
        element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.1}, Seconds{0}, Ease::Linear}};
        element.outAnimations = element.inAnimations;
        node.AddChild("Amount").Add<Label>();
    }
    static std::shared_ptr<Velmora::Protocol::Chest> Chest(std::string id, std::vector<Item> items) {
        auto chest = std::make_shared<Velmora::Protocol::Chest>();
        chest->SetId(std::move(id));
        for (auto& item : items) *chest->Items().Add() = item;
        return chest;
    }
    // A tap on the shown item, and the end of its leaving.
    void TapThrough() {
        controller->Continue();
        Run(Seconds{0.2});
    }
    std::string LabelOf(const std::string& type) {
        return UIElements::Current().First(type, "Chest")->GetNode().GetInChildren<Label>(true)->Text();
    }

    ChestController* controller = nullptr;
    std::vector<std::string> closed;
    std::vector<std::string> shown;
};

TEST_F(ChestScreenTest, ShowsEachItemOnceWithItsOwnLabelAndReportsTheCloseOnce) {
    // Two items of one type share one element, which is why the second label is checked apart from
    // the first. Type 99 has no element, and the food has a count of 0 but is still shown.
    GameManager::OnOpenChest.Execute(
        Chest("unknown.chest", {MakeItem(ItemType::Energy, 5), MakeItem(ItemType::Energy, 9),
                                MakeItem(static_cast<ItemType>(99), 1), MakeItem(ItemType::Food, 0)}));
    // A chest the configuration does not know has no art: its first item shows at once.
    EXPECT_TRUE(ChestController::Blocked.Get());
    EXPECT_THAT(shown, ElementsAre("Energy"));
    EXPECT_EQ(LabelOf("Energy"), "+5");
    TapThrough();
    EXPECT_EQ(LabelOf("Energy"), "+9") << "the label is written when its own item shows";
    // This tap leaves the second energy, passes over the unknown type and shows the food; the next
    // one leaves the food. Four items thus take three taps.
    TapThrough();
    TapThrough();
    EXPECT_THAT(shown, ElementsAre("Energy", "Energy", "Food")) << "an item of no known type is left out";
    EXPECT_FALSE(controller->Open());
    controller->Close();  // a second close within the delay
    Run(Seconds{0.7});
    // One entry although `Close` was called while a close was already under way.
    EXPECT_THAT(closed, ElementsAre("unknown.chest"));
    EXPECT_FALSE(ChestController::Blocked.Get());
}

TEST_F(ChestScreenTest, CardsComeInGroupsOfNineAndSkipNothing) {
    std::vector<Item> items{MakeItem(ItemType::Money, 10)};
    // The coins are item 0, these cards are items 1 to 10, the food is 11 and the last card 12.
    // The card with an unknown id counts towards its group like the others.
    for (int i = 0; i < 10; ++i) items.push_back(MakeItem(ItemType::Card, 1, i == 3 ? "not-a-card" : "1"));
    items.push_back(MakeItem(ItemType::Food, 2));
    items.push_back(MakeItem(ItemType::Card, 1, "2"));
    GameManager::OnOpenChest.Execute(Chest("cards", items));
    TapThrough();  // the coins
    // The current item is the last one of the group on the screen: cards 1 to 9 give 9.
    EXPECT_EQ(controller->CurrentItem(), 9) << "the first nine cards show as one group";
    EXPECT_TRUE(controller->_cardsVFXControllers[8]->GetNode().ActiveSelf());
    // A group of nine stays 8 seconds and a single card 3, so 8.5 here and 3.5 below leave time
    // for the next item to show.
    Run(Seconds{8.5});  // the group leaves by itself
    EXPECT_EQ(controller->CurrentItem(), 10) << "the tenth card is a group of its own";
    Run(Seconds{3.5});
    TapThrough();  // the food
    Run(Seconds{3.5});
    // Ten cards make two groups, and the food separates the last card from them, so `Card` is
    // shown three times.
    EXPECT_THAT(shown, ElementsAre("Money", "Card", "Card", "Food", "Card"));
    Run(Seconds{0.7});
    EXPECT_THAT(closed, ElementsAre("cards"));
}

TEST_F(ChestScreenTest, AChestThatArrivesDuringTheCloseKeepsTheScreenBlocked) {
    GameManager::OnOpenChest.Execute(Chest("first", {MakeItem(ItemType::Energy, 1)}));
    TapThrough();
    // The first chest's last item has left, but its close is not reported yet, so the second chest
    // arrives in between.
    GameManager::OnOpenChest.Execute(Chest("second", {MakeItem(ItemType::Energy, 2)}));
    Run(Seconds{0.7});
    // The pending close must report the chest it began with and must not lift the block that the
    // second chest now needs.
    EXPECT_THAT(closed, ElementsAre("first"));
    EXPECT_TRUE(ChestController::Blocked.Get()) << "the second chest is still on the screen";
    TapThrough();
    Run(Seconds{0.7});
    EXPECT_THAT(closed, ElementsAre("first", "second"));
    EXPECT_FALSE(ChestController::Blocked.Get());
}

}  // namespace
}  // namespace sr::testing
