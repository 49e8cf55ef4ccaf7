#include "scenes/kit/side_column.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout_group.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/page_fit.h"

namespace sr {
namespace {

using kit::Place;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.Right() - 0.5f && b.x < a.Right() - 0.5f && a.y < b.Top() - 0.5f && b.y < a.Top() - 0.5f;
}

class SideColumnTest : public testing::EngineTest {
protected:
    SideColumnTest() {
        canvas.SetAnchors({0, 0}, {1, 1});
        canvas.SetSizeDelta({0, 0});
    }

    /// Every shown widget of the column stays inside it and off every other one.
    void ExpectApart(const Node& column, const std::vector<const Node*>& others = {}) {
        const Rect bounds = column.WorldRect();
        std::vector<Rect> shown;
        for (const auto& child : column.Children()) {
            if (!child->ActiveSelf() || child->Alpha() <= 0) continue;  // hidden, or folded away
            const Rect rect = child->WorldRect();
            EXPECT_GE(rect.y, bounds.y - 0.5f) << child->Name();
            EXPECT_LE(rect.Top(), bounds.Top() + 0.5f) << child->Name();
            EXPECT_GE(rect.x, bounds.x - 0.5f) << child->Name();
            EXPECT_LE(rect.Right(), bounds.Right() + 0.5f) << child->Name();
            for (const Rect& earlier : shown) EXPECT_FALSE(Overlap(rect, earlier)) << child->Name();
            for (const Node* other : others) EXPECT_FALSE(Overlap(rect, other->WorldRect())) << child->Name();
            shown.push_back(rect);
        }
    }

    /// Every widget the right column holds, in its order, each the size of a large icon.
    std::vector<Node*> EveryRightWidget() {
        std::vector<Node*> widgets;
        for (const char* name : {"TournamentIcon", "TournamentLocked", "QuestIcon", "RewardManiaIcon",
                                 "FacebookConnectButton", "Target"}) {
            widgets.push_back(&kit::SideWidget(page, name, {200, 220}));
        }
        return widgets;
    }

    Node& canvas = LiveRoot("Canvas");
    Node& page = kit::Box(canvas, "Page", Place::Fill());
};

TEST_F(SideColumnTest, ShownWidgetsStackInTheColumnsOrderWhateverOrderTheyAreMadeIn) {
    // Made bottom first and scattered, as the page's builders make them.
    Node& target = kit::SideWidget(page, "Target", {230, 270});
    Node& quest = kit::SideWidget(page, "QuestIcon", {150, 150});
    Node& tournament = kit::SideWidget(page, "TournamentIcon", {200, 220});
    Node& shop = kit::SideWidget(page, "ShopButton", {140, 140});
    Node& pet = kit::SideWidget(page, "PetButton", {210, 230});
    Node& wheel = kit::SideWidget(page, "BonusWheelButton", {190, 190});
    ASSERT_EQ(target.Parent(), quest.Parent());
    ASSERT_EQ(shop.Parent(), pet.Parent());
    ASSERT_NE(target.Parent(), pet.Parent());
    Frames();
    const Node& right = *target.Parent();
    ExpectApart(right);
    ExpectApart(*pet.Parent());
    // From the top down: tournament, quest, and the target card lowest, beside the spin button; on the left the
    // shop over the wheel over the pet.
    EXPECT_GT(tournament.WorldRect().y, quest.WorldRect().Top());
    EXPECT_GT(quest.WorldRect().y, target.WorldRect().Top());
    EXPECT_GT(shop.WorldRect().y, wheel.WorldRect().Top());
    EXPECT_GT(wheel.WorldRect().y, pet.WorldRect().Top());
    EXPECT_NEAR(target.WorldRect().y, right.WorldRect().y, 1);  // what hangs under the card: nothing

    // A hidden widget gives its room to the ones above it; shown again, it takes it back.
    const float tournamentLow = tournament.WorldRect().y;
    quest.SetActive(false);
    Frames();
    EXPECT_LT(tournament.WorldRect().y, tournamentLow);
    quest.SetActive(true);
    Frames();
    EXPECT_NEAR(tournament.WorldRect().y, tournamentLow, 0.5f);
    ExpectApart(right);
}

TEST_F(SideColumnTest, IconsStandUnderTheMachineOrOverItInATallWindowButNeverBesideIt) {
    // A machine as wide as the page, as on the slot page, which keeps its height in a tall window.
    auto& fit = page.Add<kit::PageFit>();
    fit.barHeight = 190;
    fit.headerHeight = 170;
    Node& machine = kit::Box(page, "Machine", Place::Top(-250, {960, 960}));
    Node& barrel = kit::Box(page, "Barrel", Place::Bottom(560, {150, 190}));
    barrel.SetAnchoredPosition({-440, 560});
    std::vector<Node*> widgets;
    for (const char* name : {"TournamentIcon", "QuestIcon", "Target", "ShopButton", "BonusWheelButton", "PetButton"}) {
        widgets.push_back(&kit::SideWidget(page, name, {200, 220}));
    }
    kit::SideColumn& left = kit::LeftColumn(page);
    kit::SideColumn& right = kit::RightColumn(page);
    for (kit::SideColumn* column : {&left, &right}) column->avoid.emplace_back(machine);
    left.yield.emplace_back(barrel);

    // At the reference height all of them share the room under the machine, shrunk alike or folded away; the
    // deck's barrel under the left ones gives way.
    Frames();
    for (kit::SideColumn* column : {&left, &right}) {
        ExpectApart(column->GetNode(), {&machine});
        EXPECT_TRUE(column->Fit() < 1 || column->Folded() > 0);
        EXPECT_GE(column->Fit(), column->minFit - 1e-4f);
    }
    for (Node* widget : widgets) EXPECT_LT(widget->WorldRect().Top(), machine.WorldRect().y) << widget->Name();
    EXPECT_FALSE(barrel.ActiveSelf());

    // A tall window has room over the machine: the icons keep their size, and the ones that do not fit under it
    // stand over it.
    engine.SetWindowSize({1080, 2400});
    Frames(2);
    bool over = false;
    for (kit::SideColumn* column : {&left, &right}) {
        ExpectApart(column->GetNode(), {&machine});
        EXPECT_FLOAT_EQ(column->Fit(), 1);
    }
    for (Node* widget : widgets) over = over || widget->WorldRect().y > machine.WorldRect().Top();
    EXPECT_TRUE(over);

    // With the left icons hidden the barrel shows again.
    for (Node* widget : widgets) {
        if (widget->Parent() == &left.GetNode()) widget->SetActive(false);
    }
    Frames();
    EXPECT_TRUE(barrel.ActiveSelf());
}

TEST_F(SideColumnTest, ACrowdedColumnStepsOverWhatReachesIntoItAndShrinksAllAlike) {
    engine.SetWindowSize({1080, 1440});
    const std::vector<Node*> widgets = EveryRightWidget();
    kit::SideColumn& column = kit::RightColumn(page);
    column.minFit = 0;  // shrinking only: the fold has its own test
    // A button of the page that reaches into the column, and an icon of the whole screen over it.
    Node& plus = kit::Box(page, "Plus", Place::TopRight({-60, -700}, {96, 96}));
    Node& offer = kit::Box(canvas, "Offer", Place::TopRight({-70, -500}, {130, 130}));
    column.avoid = {plus, offer};
    Frames();
    ExpectApart(column.GetNode(), {&plus, &offer});
    EXPECT_LT(column.Fit(), 1);
    EXPECT_GT(column.Fit(), 0);
    for (Node* widget : widgets) EXPECT_NEAR(widget->Scale().x, column.Fit(), 1e-4f) << widget->Name();

    // With the offer gone its room is used again.
    const float crowded = column.Fit();
    offer.SetActive(false);
    Frames();
    EXPECT_GT(column.Fit(), crowded);
    ExpectApart(column.GetNode(), {&plus});
}

TEST_F(SideColumnTest, ACrowdedColumnFoldsTheLeastNeededIconsAwayAndOpensThemBesideIt) {
    engine.SetWindowSize({1080, 1440});
    const std::vector<Node*> widgets = EveryRightWidget();
    kit::SideColumn& column = kit::RightColumn(page);
    Node& node = column.GetNode();
    const Rect window = canvas.WorldRect();
    const auto inWindow = [&window](const Node& icon) {
        const Rect r = icon.WorldRect();
        return r.x >= window.x && r.Right() <= window.Right() && r.y >= window.y && r.Top() <= window.Top();
    };
    Frames();
    ASSERT_GT(column.Folded(), 0u);
    EXPECT_GE(column.Fit(), column.minFit - 1e-4f);
    ExpectApart(node);
    Node* more = node.FindChild("More");
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->ActiveSelf());
    EXPECT_GE(more->WorldRect().height, 88);  // a finger's width at the smallest fit
    // The social button folds first, the quests never before the others and the target card last; what is
    // folded is out of sight and reach.
    Node& social = *widgets[4];
    Node& target = *widgets.back();
    Node& quest = *widgets[2];
    EXPECT_EQ(social.Alpha(), 0);
    EXPECT_FALSE(social.Interactable());
    EXPECT_FALSE(inWindow(social));
    for (Node* kept : {&quest, &target}) {
        EXPECT_GT(kept->Alpha(), 0) << kept->Name();
        EXPECT_TRUE(kept->Interactable()) << kept->Name();
    }
    std::vector<Node*> folded;
    for (Node* widget : widgets) {
        if (widget->Alpha() <= 0) folded.push_back(widget);
    }
    EXPECT_EQ(folded.size(), column.Folded());

    // Opened, the tray shows each folded icon whole, in the window, towards its middle, off the column's icons.
    column.SetFoldOpen(true);
    Frames();
    std::vector<const Node*> shown;
    for (Node* widget : widgets) {
        if (widget->Alpha() > 0 && widget->Interactable()) shown.push_back(widget);
    }
    EXPECT_EQ(shown.size(), widgets.size());
    for (Node* icon : folded) {
        EXPECT_TRUE(inWindow(*icon)) << icon->Name();
        EXPECT_GE(icon->WorldScale().x, column.minFit - 1e-4f) << icon->Name();
        EXPECT_LT(icon->WorldRect().Right(), node.WorldRect().x + 1) << icon->Name();
        for (const Node* other : shown) {
            if (other != icon) {
                EXPECT_FALSE(Overlap(icon->WorldRect(), other->WorldRect())) << icon->Name();
            }
        }
    }
    EXPECT_TRUE(node.FindChild("Tray")->ActiveSelf());

    // Shut again, they are away; with room enough the fold goes and all of them stand in the column.
    column.SetFoldOpen(false);
    Frames();
    for (Node* icon : folded) EXPECT_EQ(icon->Alpha(), 0) << icon->Name();
    for (std::size_t i = 0; i < 4; ++i) widgets[i]->SetActive(false);
    Frames();
    EXPECT_EQ(column.Folded(), 0u);
    EXPECT_FALSE(more->ActiveSelf());
    EXPECT_GT(social.Alpha(), 0);
    EXPECT_TRUE(social.Interactable());
    ExpectApart(node);
}

TEST_F(SideColumnTest, AnOpenTrayLeavesTheReelsAndSpinInSightAndShutsOnATapOutsideATakenIconOrThePagesGoing) {
    // The slot page at 9:16: a machine over the columns with its reels in its upper part, the spin button between
    // the columns under it.
    Node& machine = kit::Box(page, "Machine", Place::Top(-250, {960, 960}));
    Node& reels = kit::Box(machine, "Reels", Place::Top(-50, {874, 644}));
    int spins = 0;
    Button& spin = kit::PictureButton(page, "Spin", "button_green", Place::Bottom(335, {580, 230}));
    spin.AddListener(spin, [&spins] { ++spins; });
    const std::vector<Node*> widgets = EveryRightWidget();
    std::vector<int> opened(widgets.size(), 0);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        Button& open = kit::PictureButton(*widgets[i], "Open", "plaque_dark", Place::Fill());
        open.AddListener(open, [&opened, i] { ++opened[i]; });
    }
    kit::SideColumn& column = kit::RightColumn(page);
    column.avoid.emplace_back(machine);
    column.keepClear = {reels, spin.GetNode()};
    Node& node = column.GetNode();
    const auto tap = [this](Vec2 at) {
        for (const auto kind : {PointerEvent::Kind::Down, PointerEvent::Kind::Up}) {
            engine.GetInput().Feed(PointerEvent{kind, 0, at, 0});
            Frames();
        }
    };
    const auto centre = [](const Node& n) { return n.WorldRect().Center(); };
    Frames();
    ASSERT_GT(column.Folded(), 0u);
    Node& more = *node.FindChild("More");
    std::vector<std::size_t> folded;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (widgets[i]->Alpha() <= 0) folded.push_back(i);
    }
    ASSERT_FALSE(folded.empty());
    const auto isFolded = [&folded](std::size_t i) {
        return std::find(folded.begin(), folded.end(), i) != folded.end();
    };

    tap(centre(more));
    ASSERT_TRUE(column.FoldOpen());
    // What it holds shows whole and can be hit; neither the tray nor an icon in it lies on the reels or the
    // spin button, the fold's button stays in sight, and what of the column the tray stands on waits under it.
    const Node& tray = *node.FindChild("Tray");
    ASSERT_TRUE(tray.ActiveSelf());
    for (const Node* clear : {&reels, &spin.GetNode()}) EXPECT_FALSE(Overlap(tray.WorldRect(), clear->WorldRect()));
    for (std::size_t i : folded) {
        EXPECT_FALSE(Overlap(widgets[i]->WorldRect(), more.WorldRect())) << widgets[i]->Name();
        EXPECT_GT(widgets[i]->Alpha(), 0) << widgets[i]->Name();
        EXPECT_TRUE(widgets[i]->Interactable()) << widgets[i]->Name();
        EXPECT_FALSE(Overlap(widgets[i]->WorldRect(), reels.WorldRect())) << widgets[i]->Name();
    }
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (!isFolded(i) && widgets[i]->Alpha() > 0) {
            EXPECT_FALSE(Overlap(widgets[i]->WorldRect(), tray.WorldRect())) << widgets[i]->Name();
        }
    }

    // A tap on the tray between its icons keeps it open and reaches nothing under it.
    const Rect plate = tray.WorldRect();
    tap({plate.x + 6, plate.y + 6});
    EXPECT_TRUE(column.FoldOpen());

    // Taking one of its icons opens what that stands for, once, and shuts the tray.
    const std::size_t taken = folded.front();
    tap(centre(*widgets[taken]));
    EXPECT_EQ(opened[taken], 1);
    EXPECT_FALSE(column.FoldOpen());
    EXPECT_EQ(widgets[taken]->Alpha(), 0);

    // The fold's button shuts what it opened.
    tap(centre(more));
    ASSERT_TRUE(column.FoldOpen());
    tap(centre(more));
    EXPECT_FALSE(column.FoldOpen());

    // A tap outside shuts it, and goes on to what it is on: the spin button spins.
    tap(centre(more));
    ASSERT_TRUE(column.FoldOpen());
    tap(centre(spin.GetNode()));
    EXPECT_FALSE(column.FoldOpen());
    EXPECT_EQ(spins, 1);
    for (std::size_t i : folded) EXPECT_EQ(widgets[i]->Alpha(), 0) << widgets[i]->Name();
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (!isFolded(i)) {
            EXPECT_GT(widgets[i]->Alpha(), 0) << widgets[i]->Name();
        }
    }

    // The page goes while it is open: it is shut when the page comes back.
    tap(centre(more));
    ASSERT_TRUE(column.FoldOpen());
    page.SetActive(false);
    Frames();
    page.SetActive(true);
    Frames();
    EXPECT_FALSE(column.FoldOpen());
    EXPECT_FALSE(tray.ActiveSelf());
}

TEST_F(SideColumnTest, HostedIconsStandInTheColumnWhileItsPageShowsAndGoBackAfter) {
    // The screen's own offers: a column of icons laid out by its layout group, and a video button whose picture
    // shows only while its offer runs.
    Node& offers = kit::Box(canvas, "Offers", Place::TopLeft({80, -700}, {130, 1200}));
    auto& layout = offers.Add<LayoutGroup>();
    layout.spacing = 50;
    layout.childAlignment = {0.5f, 1};
    std::vector<Node*> icons;
    for (const char* name : {"Pack", "Promo"})
        icons.push_back(&kit::Box(offers, name, Place::Center({0, 0}, {130, 130})));
    Node& video = kit::Box(canvas, "Video", Place::TopLeft({85, -262}, {150, 150}));
    Node& picture = kit::Box(video, "Button", Place::Fill());
    Node& shop = kit::SideWidget(page, "ShopButton", {140, 140});
    kit::SideColumn& column = kit::LeftColumn(page);
    column.Host(offers, "OfferIcons");
    column.Host(video, "EnergyVideo");
    EXPECT_THROW(column.Host(video, "Lighthouse"), std::logic_error);
    const Vec2 home = offers.AnchoredPosition();
    Frames(2);

    // In the column's order from the top: the video, the offers, the shop; each inside the column, none on another.
    const Rect bounds = column.GetNode().WorldRect();
    std::vector<const Node*> all{&picture, &shop};
    for (Node* icon : icons) all.push_back(icon);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Rect r = all[i]->WorldRect();
        EXPECT_GE(r.x, bounds.x - 0.5f) << all[i]->Name();
        EXPECT_LE(r.Right(), bounds.Right() + 0.5f) << all[i]->Name();
        EXPECT_GE(r.y, bounds.y - 0.5f) << all[i]->Name();
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(r, all[j]->WorldRect())) << all[i]->Name();
    }
    EXPECT_GT(picture.WorldRect().y, icons[0]->WorldRect().Top());
    EXPECT_GT(icons[1]->WorldRect().y, shop.WorldRect().Top());

    // A video whose offer is not running takes no room: the offers come down to the shop.
    const float packLow = icons[0]->WorldRect().y;
    picture.SetActive(false);
    Frames(2);
    EXPECT_NEAR(icons[0]->WorldRect().y, packLow, 0.5f);  // nothing under them moved
    picture.SetActive(true);
    for (Node* icon : icons) icon->SetActive(false);
    Frames(2);
    EXPECT_LT(picture.WorldRect().y, packLow);

    // The page goes: the icons go back to their own places.
    page.SetActive(false);
    Frames();
    EXPECT_EQ(offers.AnchoredPosition(), home);
    EXPECT_EQ(offers.Scale(), Vec2(1, 1));
}

TEST_F(SideColumnTest, AWidgetWiderThanItsColumnIsNarrowedToIt) {
    Node& wide = kit::SideWidget(page, "Target", {600, 200});
    Frames();
    EXPECT_LE(wide.WorldRect().width, kit::RightColumn(page).GetNode().WorldRect().width + 0.5f);
    ExpectApart(kit::RightColumn(page).GetNode());
}

TEST_F(SideColumnTest, OnlyThePagesOwnWidgetsHaveAPlace) {
    EXPECT_THROW(kit::SideWidget(page, "Lighthouse", {100, 100}), std::logic_error);
}

// The page between the header (170) and the bottom bar (190) at each end of the supported windows.
struct FitCase {
    float windowHeight;
    float scale;
    float bottom;  // where the page's bottom lands on the canvas
};

TEST_F(SideColumnTest, APageFitsBetweenTheHeaderAndTheBarFromThreeByFourToNineByTwentyOne) {
    auto& fit = page.Add<kit::PageFit>();
    fit.barHeight = 190;
    fit.headerHeight = 170;
    Node& spin = kit::Box(page, "Spin", Place::Bottom(190, {580, 230}));
    Node& panel = kit::Box(page, "Panel", Place::Top(-170, {920, 146}));
    Node& right = kit::SideWidget(page, "QuestIcon", {150, 150});
    for (const FitCase c :
         {FitCase{1440, 1080.0f / 1560, 190 * (1 - 1080.0f / 1560)}, FitCase{1920, 1, 0}, FitCase{2520, 1, 210}}) {
        SCOPED_TRACE(c.windowHeight);
        engine.SetWindowSize({1080, c.windowHeight});
        Frames(2);
        EXPECT_NEAR(page.WorldScale().x, c.scale, 1e-3f);
        EXPECT_NEAR(page.WorldRect().y, c.bottom, 0.5f);
        EXPECT_NEAR(spin.WorldRect().y, 190 + (c.windowHeight > 1920 ? 210 : 0), 0.5f);  // the bar's line holds
        EXPECT_LE(panel.WorldRect().Top(), c.windowHeight - 170 + 0.5f);                 // under the header
        // The column stands by the window's right edge, also when the page is narrower than the window.
        EXPECT_NEAR(right.Parent()->WorldRect().Right(), 1080 - 16 * c.scale, 0.5f);
        // Also on a page drawn smaller the icon keeps a size a finger can hit.
        EXPECT_GE(right.WorldScale().x, kit::RightColumn(page).minFit - 1e-3f);
    }
}

}  // namespace
}  // namespace sr
