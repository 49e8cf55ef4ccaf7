/*
 * Builds a DEV button, a window of cheats and a drop-calculation panel, and wires them to one
 * DeveloperMenu component. That component is added first, because the later steps store widget
 * pointers in it or capture it by reference in their callbacks. Text fields and the event list
 * pass their value on when it changes, while the cheat buttons act when pressed. Inside the window
 * the layout runs downward from the fields to the cheat grid, and what stands under the grid is
 * placed from its scaled height.
 */
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/drop_down.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/text_field.h"
#include "scenes/kit/kit.h"
#include "scenes/main/main_parts.h"
#include "ui/dev/calc_drop_menu.h"
#include "ui/dev/developer_menu.h"
#include "ui/widgets/layout_widgets.h"

namespace sr::scenes {

using kit::Place;
using kit::Tone;

namespace {

constexpr Vec2 kWindow{1000, 1640};
constexpr Vec2 kCheat{312, 76};
constexpr float kCheatRow = 80;
constexpr float kCheatGap = 6;
constexpr float kCheatText = 26;
// The x formula in the grid loop subtracts 1, which centres exactly three columns; another count
// needs another offset there.
constexpr int kColumns = 3;
// Captions too long for a cheat button, shown in place of the cheat's name.
constexpr std::pair<std::string_view, std::string_view> kShortCaptions[] = {{"ActivateRewardMania", "RewardMania"}};

// Only an exact match is shortened, and only in what the button shows: its node is still named by
// the full cheat name.
std::string Caption(const std::string& name) {
    for (const auto& [longName, caption] : kShortCaptions) {
        if (name == longName) return std::string(caption);
    }
    return name;
}
constexpr float kEventRow = 64;

// Developer texts stay as the ids they send: the menu exists only in development builds.
TextField& Field(Node& parent, std::string name, const Place& place, const std::string& hint,
                 std::function<void(const std::string&)> changed) {
    Image& box = kit::Picture(parent, std::move(name), "plaque_cream", place);
    box.raycastTarget = true;
    auto& field = box.GetNode().Add<TextField>();
    field.text = &kit::Body(box.GetNode(), "Text", Place::Fill(12), "", 34);
    field.placeholder = &kit::Body(box.GetNode(), "Hint", Place::Fill(12), hint, 30);
    field.placeholder->color = Color::Hex(0x6b3f1d, 0.5f);
    field.valueChanged.Subscribe(field, std::move(changed));
    return field;
}

void CalcPanel(Node& canvas, DeveloperMenu& menu) {
    Node& panel = kit::Plaque(canvas, "CalcDrop", Place::Center({0, 0}, {960, 1200}), true);
    panel.SetActive(false);
    auto& calc = panel.Add<CalcDropMenu>();
    menu._calcDropMenu = &calc;
    // The two texts split the panel into left and right halves. With the 1200-high panel each
    // covers 120 to 1160 from the foot: the anchors start at a tenth, 120, and the -40 in height
    // and -20 in position take the rest off the top. The lowest 120 stay free for the Close
    // button.
    Label& drops = kit::Body(panel, "Drops", {{0, 0.1f}, {0.5f, 1}, {0.5f, 0.5f}, {0, -20}, {-40, -40}}, "", 28);
    Label& events = kit::Body(panel, "Events", {{0.5f, 0.1f}, {1, 1}, {0.5f, 0.5f}, {0, -20}, {-40, -40}}, "", 28);
    drops.color = events.color = Color::White();
    calc._calcDrop = &drops;
    calc._calcEvents = &events;
    calc._closeButton = &kit::TextButton(panel, "Close", Tone::Red, Place::Bottom(20, {300, 90}), "Close", 40);
}

// The twelve sea events, chosen for the open-event cheat.
void EventList(Node& body, DeveloperMenu& menu, Vec2 at) {
    Image& box = kit::Picture(body, "EventList", "button_violet", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, at, {400, 80}});
    box.raycastTarget = true;
    auto& list = box.GetNode().Add<DropDown>();
    list.caption = &kit::Title(box.GetNode(), "Caption", Place::Fill(10), "", 34);
    // Anchored to the button's top edge with the pivot at its own foot, so the list opens upward.
    // Its height is 12 * 64 = 768, where the 12 repeats the number of options set below; change
    // both together.
    Node& rows = kit::Box(box.GetNode(), "Rows", {{0, 1}, {1, 1}, {0.5f, 0}, {0, 0}, {0, 12 * kEventRow}});
    auto& layout = rows.Add<LayoutGroup>();
    layout.controlCrossSize = true;
    rows.SetActive(false);
    list.list = &rows;
    list.row = [](Node& parent) -> Node& {
        Image& row = kit::Picture(parent, "Row", "button_blue", Place::Center({0, 0}, {400, kEventRow}));
        row.raycastTarget = true;
        kit::Title(row.GetNode(), "Text", Place::Fill(6), "", 30);
        return row.GetNode();
    };
    // The menu is told an index and not a caption, so the order here has to agree with how
    // OnEventDropdownChange reads that index.
    list.SetOptions({"Boost", "Crash", "Repair", "Storm", "Wind", "Hole", "Treasure", "Pirates", "Privateer",
                     "Smuggling", "Fire", "Offer"});
    list.valueChanged.Subscribe(list, [&menu](int index) { menu.OnEventDropdownChange(index); });
}

}  // namespace

void BuildDeveloperMenu(Node& canvas) {
    Node& root = kit::Box(canvas, "Developer", Place::Fill());
    auto& menu = root.Add<DeveloperMenu>();
    Button& open = kit::TextButton(root, "DevButton", Tone::Violet, Place::TopLeft({80, -250}, {140, 90}), "DEV", 36);

    kit::Window window = kit::PopupWindow(root, "DeveloperMenu", "Dev", kWindow, "Cheats");
    window.root->Get<Canvas>()->sortingOrder = 30;
    menu._openDeveloperMenuButton = &open;
    menu._window = &window.element->GetNode();
    Node& body = *window.body;

    Field(body, "Money", Place::Top(-10, {290, 80}), "coins",
          [&menu](const std::string& t) { menu.SetCustomMoney(t); });
    // The position set afterwards replaces the one from Place::Top. Steps of 300 between fields
    // 290 wide leave a gap of 10 on each side of the money field.
    Field(body, "Energy", Place::Top(-10, {290, 80}), "energy",
          [&menu](const std::string& t) { menu.SetCustomEnergy(t); })
        .GetNode()
        .SetAnchoredPosition({-300, -10});
    Field(body, "UserId", Place::Top(-10, {290, 80}), "player id / room",
          [&menu](const std::string& t) { menu.SetUserID(t); })
        .GetNode()
        .SetAnchoredPosition({300, -10});

    std::vector<std::pair<std::string, std::function<void()>>> buttons;
    // Each closure holds its own copy of the cheat's send function, so it does not depend on this
    // list after the loop. The menu is held by reference, which works because it sits on the root
    // node that the buttons stand under.
    for (const DeveloperMenu::Cheat& cheat : DeveloperMenu::Cheats())
        buttons.emplace_back(cheat.button, [&menu, send = cheat.send] { send(menu); });
    buttons.emplace_back("Revenge", [&menu] { menu.Revenge(); });
    buttons.emplace_back("Disconnect", [&menu] { menu.Disconnect(); });
    buttons.emplace_back("ReloadVolumes", [&menu] { menu.UpdateTabulon(); });
    buttons.emplace_back("RestorePurchases", [&menu] { menu.RestorePurchases(); });
    // The grid of cheats is made at the buttons' own size and shrinks, whole, to the width of the window.
    const std::size_t rows = (buttons.size() + kColumns - 1) / kColumns;
    // The last column has no gap after it, so the width is 3 * (312 + 6) - 6 = 948. The row count
    // above is rounded up: 10 buttons give (10 + 2) / 3 = 4 rows, 320 high.
    const Vec2 gridSize{static_cast<float>(kColumns) * (kCheat.x + kCheatGap) - kCheatGap,
                        kCheatRow * static_cast<float>(rows)};
    Node& grid = kit::Box(body, "Cheats", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -110}, gridSize});
    grid.Add<UIAspectRatio>();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Columns 0, 1 and 2 land at -318, 0 and 318, measured from the middle of the grid.
        const float x = (static_cast<float>(i % kColumns) - 1) * (kCheat.x + kCheatGap);
        const std::size_t row = i / kColumns;
        const float y = -kCheatRow * static_cast<float>(row);
        Button& button =
            kit::TextButton(grid, buttons[i].first, Tone::Blue, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {x, y}, kCheat},
                            Caption(buttons[i].first), kCheatText);
        button.AddListener(button, buttons[i].second);
    }
    // The grid hangs from its top edge at -110, so its foot depends on the scale it is shown at.
    // Four rows at full size give -110 - 320 = -430; at half size they would give -270. The width
    // of the body is read once, here, so it must already be known when the menu is built.
    const float below = -110 - gridSize.y * UIAspectRatio::FitScale(gridSize.x, body.Size().x);
    Button& calc = kit::TextButton(body, "CalcDropButton", Tone::Gold,
                                   {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {-220, below - 6}, {400, 80}}, "Drops", 36);
    EventList(body, menu, {220, below - 6});
    menu._openCalcDropButton = &calc;
    // The row above starts 6 under the grid and is 80 high, so 96 leaves a gap of 10.
    menu._profileDataText = &kit::Body(body, "Profile", Place::Top(below - 96, {900, 150}), "", 28);
    CalcPanel(*window.root, menu);
}

}  // namespace sr::scenes
