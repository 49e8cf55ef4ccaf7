/*
 * Builds the bottom bar from a table of four slots and connects each button to navigation, the
 * badges and the tutorial. A tap goes through the button's BottomNavBarPageCheck, and the look
 * changes only when UINavigation::RxCurrent reports the page, so the bar follows page changes that
 * did not start from it as well. HintNotifications is handed pointers to the badge nodes and their
 * count labels. The home ship's tab badges are found by path, so that page has to be built before
 * the bar for its counts to be connected.
 */
#include <array>
#include <tuple>

#include "config/m_util.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/hud/hud_art.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "scenes/main/main_parts.h"
#include "tutorial/tutorial_targets.h"
#include "ui/hint_notifications.h"
#include "ui/ui_navigation.h"
#include "ui/widgets/layout_widgets.h"

namespace sr::scenes {

using kit::Place;
using Page = UINavigation::Page;

namespace {

constexpr float kBarHeight = 230;
constexpr float kSlotWidth = 270;
constexpr float kIconSize = 124;
constexpr float kRaisedIconSize = 150;
constexpr float kLabelSize = 34;
constexpr float kRaisedLabelSize = 46;
constexpr float kHitAlpha = 0.01f;

struct Slot {
    const char* node;
    const char* target;  // the tutorial's name for the button; its space adds "Space"
    const char* sprite;
    const char* text;
    Page page;
    int badge;  // 0: a dot; else a number, counted by the badges
};

constexpr std::array<Slot, 4> kSlots{{
    {"HomeshipButton", "HomeshipButton", "nav_ship", "Nav.Ship", Page::HomeShip, 1},
    {"SlotButton", "SlotMachine", "nav_spin", "Nav.Spin", Page::SlotMachine, 1},
    {"SailraceButton", "OpenSailrace", "nav_race", "Nav.Race", Page::Sailrace, 0},
    {"CollectionsButton", "", "nav_cards", "Nav.Cards", Page::Collections, 1},
}};

/// Raises the current page's button on its tile and lowers the others: layout that follows the page.
class NavBarLook : public Component {
public:
    // Borrowed pointers to children of the bar that also carries this component; removing one of
    // those nodes alone would leave its item dangling.
    struct Item {
        Page page;
        Node* raised;
        Node* icon;
        Label* label;
    };
    std::vector<Item> items;

protected:
    void OnCreate() override {
        UINavigation::RxCurrent.Subscribe(*this, [this](Page current) {
            // The items are read when a page arrives and not when subscribing, so those
            // BuildNavBar adds after creating this component are included. A page without a slot
            // here lowers all four buttons.
            for (const Item& item : items) {
                const bool up = item.page == current;
                item.raised->SetActive(up);
                // The icon is centred on this height: raised it spans 150 - 75 = 75 to 225,
                // lowered 120 - 62 = 58 to 182.
                item.icon->SetAnchoredPosition({0, up ? 150.0f : 120.0f});
                item.icon->SetSize(Vec2{1, 1} * (up ? kRaisedIconSize : kIconSize));
                item.label->SetSize(up ? kRaisedLabelSize : kLabelSize);
                item.label->color = up ? Color::White() : Color::Hex(0xffe9b8);
            }
        });
    }
};

/// A badge swells once each time it lights up, so that the eye finds it on the bar.
class BadgePulse : public Component {
protected:
    void OnEnable() override {
        if (auto* pulse = GetNode().Get<PlayAnimation>()) pulse->Play();
    }
};

}  // namespace

void BuildNavBar(Node& canvas) {
    Node& bar = kit::Box(canvas, "NavBar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBarHeight}});
    bar.Add<Canvas>().sortingOrder = 10;
    HudPicture(bar, "Wood", "bar_bottom", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {40, 0}}).raycastTarget = true;
    auto& look = bar.Add<NavBarLook>();
    auto& badges = bar.Add<HintNotifications>();
    // The home ship's tabs carry the room and engine counts.
    for (auto [tab, images, texts] :
         {std::tuple{"SwitchRooms", &badges.RoomDamagedNotification, &badges.RoomDamagedNotificationText},
          std::tuple{"SwitchEngine", &badges.EngineNotification, &badges.EngineNotificationText}}) {
        Node* badge = canvas.Find(std::string("Pages/Homeship/Ship/") + tab + "/Badge");
        if (!badge) continue;
        images->push_back(badge);
        // A badge without a Count child still joins the images but adds no text, so the two lists
        // need not match index by index.
        if (Node* count = badge->FindChild("Count")) texts->push_back(count->Get<Label>());
    }
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        const Slot& slot = kSlots[i];
        // The four slots are centred on the bar at -405, -135, 135 and 405. Each button is 260
        // wide in its 270 slot, which leaves 10 between neighbours.
        const float x = kSlotWidth * (static_cast<float>(i) - 1.5f);
        Node& node = kit::Box(bar, slot.node, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, 0}, {kSlotWidth - 10, 200}});
        auto& hit = node.Add<Image>();
        hit.color = Color::Hex(0xffffff, kHitAlpha);  // clear to the eye, but it takes taps
        auto& button = node.Add<Button>();
        button.disabled.grey = false;  // the current page's button is raised, not greyed
        button.sinkScale = 0.96f;
        auto& check = node.Add<BottomNavBarPageCheck>();
        check.page = slot.page;
        button.AddListener(button, [&check] { check.OpenPage(); });
        ConnectRectToTutorial::Connect(node, slot.target);
        // The cards slot has an empty target and registers no space; the others give names such as
        // "SlotMachineSpace".
        if (*slot.target) TutorialTargets::Register(std::string(slot.target) + "Space", node);
        if (slot.page == Page::Sailrace)
            ConnectNavBarToTutorial::Connect(node, "SailraceTab", TutorialTargets::NavBarType::Sailrace);

        // Made before the icon and the label so that the tile lies behind them.
        Node& raised = HudPicture(node, "Raised", "nav_raised", Place::Bottom(-20, {256, 270})).GetNode();
        Node& icon = HudPicture(node, "Icon", slot.sprite, Place::Bottom(120, {kIconSize, kIconSize})).GetNode();
        // With a centre pivot the icon grows evenly about its position when NavBarLook resizes it.
        icon.SetPivot({0.5f, 0.5f});
        Label& label =
            kit::Title(node, "Label", Place::Bottom(14, {kSlotWidth - 20, 60}), MUtil::Tr(slot.text), kLabelSize);
        Live(label, slot.text);
        look.items.push_back({slot.page, &raised, &icon, &label});
        Node& badge = kit::Badge(node, "Badge", Place::Center({78, 170 - 100}, {60, 60}), slot.badge);
        badge.SetActive(false);
        // The home ship's badge keeps a quieter size of its own while it shows no number.
        if (slot.page != Page::HomeShip) {
            // Added before BadgePulse, whose OnEnable looks for this component on the same node.
            badge.Add<PlayAnimation>();
            badge.Add<BadgePulse>();
        }
        // Stays null when the badge has no Count child, and that null is what the badges' text
        // pointer then receives.
        Label* count = badge.FindChild("Count") ? badge.FindChild("Count")->Get<Label>() : nullptr;
        switch (slot.page) {
            case Page::SlotMachine:
                badges.SlotmachineNotification = &badge;
                badges.SlotmachineNotificationText = count;
                break;
            case Page::HomeShip:
                badges.HomeShipNotification = &badge;
                badges.HomeShipNotificationText = count;
                break;
            // The race slot's badge is a dot, so there is no count label to hand over.
            case Page::Sailrace: badges.SailraceNotification = &badge; break;
            case Page::Collections:
                badges.collectionsNotification = &badge;
                badges.collectionsNotificationText = count;
                break;
        }
    }
}

}  // namespace sr::scenes
