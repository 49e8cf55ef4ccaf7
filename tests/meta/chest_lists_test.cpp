/*
 * Checks four ways of listing a chest's contents: a helper that fills and reuses rows, a single
 * item row, a part that rebuilds its rows, and the shop popup that hides surplus ones. The chests
 * come from a small configuration, and the scene nodes are built by hand with only the widgets a
 * view needs. Each view gets its rows from a factory supplied by the test, which lets the tests
 * count rows and read their texts. Switching from the five-item chest to the three-item one shows
 * what happens to leftover rows.
 */
#include <gtest/gtest.h>

#include "base/json.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_chest.h"
#include "config/records/m_project.h"
#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "meta/chests/chest_popup_view.h"
#include "meta/chests/chest_view_part.h"
#include "meta/chests/chest_view_util.h"
#include "meta/chests/item_type_view.h"
#include "meta/quests/quest_chest_popup_view.h"

namespace sr {
namespace {

// Two chests for coins, one of five items and one of three, and a chest of one item.
Json Document() {
    // The offers point to chests through typeId, and the tests pick items and offers by position,
    // so the order matters. The first item of the first chest has values chosen for formatting: a
    // count of 1500 for the short form and a chance of 12.7 for the cut to a whole number.
    return Json::parse(R"({"project": {
      "chests": [{"id": "five", "model": 1, "items": [{"type": "Money", "count": 1500, "chance": 12.7},
                  {"type": "Energy", "count": 40, "chance": 100}, {"type": "Shield", "count": 1, "chance": 50},
                  {"type": "Food", "count": 2, "chance": 33.3}, {"type": "Xp", "count": 9, "chance": 5}]},
                 {"id": "three", "model": 2, "items": [{"type": "Energy", "count": 10, "chance": 70},
                  {"type": "Shield", "count": 2, "chance": 20}, {"type": "Food", "count": 3, "chance": 10}]},
                 {"id": "one", "model": 3, "items": [{"type": "Xp", "count": 4, "chance": 100}]}],
      "soft": [{"id": "Shop.Chest.Five", "type": "Chest", "typeId": "five", "price": 10},
               {"id": "Shop.Chest.Three", "type": "Chest", "typeId": "three", "price": 10}]
    }})");
}

class ChestListsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(GameModel::LoadModel(Document()));
        root = &LiveRoot("Canvas");
        auto& model = root->AddChild("GameModel").Add<GameModel>();
        // Only some item types get a picture, so rows for the rest, such as Shield and Food, are
        // filled without a sprite of their own in this list.
        for (const char* name : {"item_money_small", "item_energy_small", "item_xp_small", "item_xp"}) {
            model._itemSprites.push_back(Named(name));
        }
        // The atlas makes a sprite for whatever name it is asked for and puts that name after a
        // prefix, so a test can read back which picture a view requested.
        model._chestsAtlas = [](std::string_view name) { return Named("chest:" + std::string(name)); };
    }
    static SpritePtr Named(std::string name) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::move(name);
        return sprite;
    }
    // An image without a sprite gives an empty name, so a failed comparison reports text instead
    // of dereferencing null.
    static std::string NameOf(const Image& image) { return image.sprite ? image.sprite->name : std::string(); }
    // The id must be one from Document(), since the lookup result is dereferenced without a check.
    static const MChest& Chest(const char* id) { return *GameModel::Project->Chest(id); }

    // A row as the scenes make it: a picture and a text.
    static Node& Row(Node& content) {
        Node& row = content.AddChild("Row" + std::to_string(content.ChildCount()));
        row.AddChild("Icon").Add<Image>();
        row.AddChild("Count").Add<Label>();
        return row;
    }
    // Inactive rows are skipped, so the result is what a player would see, in child order, while
    // ChildCount still counts the hidden rows.
    static std::vector<std::string> ActiveTexts(Node& content) {
        std::vector<std::string> texts;
        for (const auto& row : content.Children()) {
            if (row->ActiveSelf()) texts.push_back(row->GetInChildren<Label>(true)->Text());
        }
        return texts;
    }

    Node* root = nullptr;
};

TEST_F(ChestListsTest, AFilledListReusesItsRowsAndShowsOnlyTheChestsItems) {
    Node& list = root->AddChild("List");
    // The list starts empty, so all five rows come from the Row factory. The count of 1500 is
    // shortened to 1.5K, while small counts stay as they are.
    ChestViewUtil::Fill(&Chest("five"), list, Row);
    EXPECT_EQ(ActiveTexts(list), (std::vector<std::string>{"1.5K", "40", "1", "2", "9"}));
    EXPECT_EQ(NameOf(*list.Children()[1]->GetInChildren<Image>(true)), "item_energy_small") << "the item's own picture";

    // Three of the five existing rows take the new items and the other two are only deactivated,
    // so their old texts must not show up among the active ones.
    ChestViewUtil::Fill(&Chest("three"), list, Row);
    EXPECT_EQ(list.ChildCount(), 5u) << "rows are kept for the next chest";
    EXPECT_EQ(ActiveTexts(list), (std::vector<std::string>{"10", "2", "3"}));

    // A null chest is valid input and leaves no row active.
    ChestViewUtil::Fill(nullptr, list, Row);
    EXPECT_TRUE(ActiveTexts(list).empty());
}

TEST_F(ChestListsTest, ARowShowsTheItemsCountChanceAndName) {
    Node& row = root->AddChild("Row");
    auto& view = row.Add<ItemTypeView>();
    view._icon = row.AddChild("Icon").Add<Image>();
    view._value = row.AddChild("Value").Add<Label>();
    view._chance = row.AddChild("Chance").Add<Label>();
    view._name = row.AddChild("Name").Add<Label>();
    view._sizeFitter = row.Add<SizeFitter>();
    // The count of 1500 reads 1.5K, and the chance of 12.7 loses its fraction. The size fitter is
    // switched off during the call and comes back on after frames have run, so its state has to be
    // checked on both sides of Frames().
    view.Init(*Chest("five").Items[0]);
    EXPECT_EQ(view._value->Text(), "1.5K");
    EXPECT_EQ(view._chance->Text(), "12%") << "the chance is cut to a whole number";
    EXPECT_FALSE(view._name->Text().empty());
    EXPECT_EQ(NameOf(*view._icon), "item_money_small");
    EXPECT_FALSE(view._sizeFitter->Enabled()) << "the fitter rests while the name changes";
    Frames();
    EXPECT_TRUE(view._sizeFitter->Enabled()) << "and fits the new name a frame later";

    // A row without the optional texts takes the item as well.
    Node& bare = root->AddChild("Bare");
    // Only the name label is set here; the icon, value, chance and size fitter stay unset, and
    // Init must cope with that.
    auto& plain = bare.Add<ItemTypeView>();
    plain._name = bare.AddChild("Name").Add<Label>();
    plain.Init(*Chest("one").Items[0]);
    EXPECT_FALSE(plain._name->Text().empty());
}

TEST_F(ChestListsTest, AListOfItemsIsRebuiltOnlyForAnotherChest) {
    Node& holder = root->AddChild("Part");
    auto& part = holder.Add<ChestViewPart>();
    int made = 0;
    // The counter is captured by reference and rises with each row built, which tells a rebuild
    // from a reuse even when the number of children ends up the same.
    part._row = [&made](Node& content) -> ItemTypeView& {
        ++made;
        Node& row = content.AddChild("Row");
        auto& view = row.Add<ItemTypeView>();
        view._name = row.AddChild("Name").Add<Label>();
        return view;
    };
    part.Init(&Chest("five"));
    part.Init(&Chest("five"));
    EXPECT_EQ(made, 5) << "the chest already listed changes nothing";
    // Another chest builds its rows anew: five from before plus three now make the eight expected
    // below.
    part.Init(&Chest("three"));
    // Frames run before the children are counted, so that removals put off until a later point in
    // the frame have taken effect.
    Frames();
    EXPECT_EQ(made, 8);
    EXPECT_EQ(holder.ChildCount(), 3u) << "the old rows are gone";
    part.Init(nullptr);
    Frames();
    EXPECT_EQ(holder.ChildCount(), 0u);
}

TEST_F(ChestListsTest, TheShopsChestPopupHidesTheRowsPastTheChestsItems) {
    Node& popup = root->AddChild("ChestPopup");
    auto& element = popup.Add<UIElement>();
    // Name and category identify the popup element; the view itself sits on a separate node and
    // reaches the popup through Container.
    element.name = "ChestPopup";
    element.category = "Shop";
    Node& holder = root->AddChild("Behaviour");
    auto& view = holder.Add<ChestPopupView>();
    view.Container = element;
    view.Name = popup.AddChild("Title").Add<Label>();
    view.Chance = popup.AddChild("Header").Add<Label>();
    view.MainIcon = popup.AddChild("Chest").Add<Image>();
    view.Content = popup.AddChild("Rows").Add<LayoutGroup>();
    // The child names Count and Chance matter, because the checks below find the labels by them.
    // Each row also needs its own layout group, whose enabled state is compared with the row's
    // visibility.
    view._row = [](Node& content) -> ChestInfoOptionView& {
        Node& row = content.AddChild("Row" + std::to_string(content.ChildCount()));
        row.Add<LayoutGroup>().axis = LayoutGroup::Axis::Horizontal;
        auto& option = row.Add<ChestInfoOptionView>();
        option._improvementCount = row.AddChild("Count").Add<Label>();
        option._improvementValue = row.AddChild("Chance").Add<Label>();
        return option;
    };
    Frames();
    // Show is called only after the frames that let the view register itself as the instance.
    ASSERT_EQ(ChestPopupView::Instance, &view);
    const auto& offers = GameModel::Project->Soft;
    // The popup is given a shop offer, not a chest; the offer's typeId "five" leads to the chest
    // whose five items become rows.
    view.Show(*offers[0]);
    Frames(10);
    EXPECT_TRUE(element.Visible());
    Node& rows = view.Content->GetNode();
    ASSERT_EQ(rows.ChildCount(), 5u);
    // The popup formats differently from the item row above: the same item reads 1500 and 12.7%
    // here, but 1.5K and 12% there.
    EXPECT_EQ(rows.Children()[0]->Find("Count")->Get<Label>()->Text(), "1500") << "a plain whole number";
    EXPECT_EQ(rows.Children()[0]->Find("Chance")->Get<Label>()->Text(), "12.7%");

    // No frames run after this call, so the surplus rows must already be hidden when it returns.
    // Two of the five rows go inactive and three stay.
    view.Show(*offers[1]);
    int shown = 0;
    for (const auto& row : rows.Children()) {
        shown += row->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(row->Get<LayoutGroup>()->Enabled(), row->ActiveSelf()) << "a hidden row stops laying out";
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(rows.ChildCount(), 5u);
    EXPECT_EQ(view.Content->spacing, 20);
    EXPECT_EQ(view.Chance->Text(), MUtil::Tr("Shop.Information.Chance"));
    // The atlas prefixes the requested name, so this value shows that the view asked for a picture
    // named Default.
    EXPECT_EQ(NameOf(*view.MainIcon), "chest:Default");
}

}  // namespace
}  // namespace sr
