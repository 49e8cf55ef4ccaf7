/*
 * Builds the daily bonus popup: a tile for each of seven days, the button that collects the bonus
 * and a plaque for a chest's contents. The DailyBonus component sits on the window's root, and
 * BuildDailyBonus fills its fields as the parts are made. BuildDay makes one tile and returns its
 * parts as a BonusItem, which joins the component's list in day order.
 */
#include <string>

#include "config/label_localizer.h"
#include "config/m_util.h"
#include "engine/assets/assets.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "scenes/raid/raid_look.h"
#include "scenes/raid/raid_scenes.h"
#include "slot/bonus/daily_bonus.h"

namespace sr {

namespace {

using kit::Place;

constexpr int kDays = 7;
constexpr Vec2 kTile{200, 250};

// Expects day from 1 to kDays, since both the line and the column are worked out from it.
DailyBonus::BonusItem BuildDay(Node& row, int day) {
    DailyBonus::BonusItem item;
    item.Day = day;
    // Four days on the first line, three on the second; the seventh is the big one.
    const int line = day <= 4 ? 0 : 1;
    const int column = day <= 4 ? day - 1 : day - 5;
    // Centres each line on its own count. Days 1 to 4 stand at -322.5, -107.5, 107.5 and 322.5,
    // days 5 to 7 at -240, 0 and 240. With tiles 200 wide the outer edge is 422.5, inside the
    // row's half width of 470.
    const float x = line == 0 ? (float(column) - 1.5f) * 215 : (float(column) - 1) * 240;
    Node& tile = kit::Plaque(row, "Day" + std::to_string(day), Place::Center({x, line == 0 ? 150.0f : -150.0f}, kTile));
    Label& number = kit::Title(tile, "Title", Place::Top(-16, {170, 50}), MUtil::Tr("DailyBonus.Day", day), 34);
    auto& dayText = number.GetNode().Add<ValueLabelLocalizer>();
    // The localizer carries the same token and day as the text set above, so the two must be
    // changed together.
    dayText.Token = "DailyBonus.Day";
    dayText.Value = std::to_string(day);
    const char* chest = day == kDays ? "chests/Chest_gold_closed" : "chests/Chest_wood_closed";
    const char* opened = day == kDays ? "chests/Chest_gold_opened" : "chests/Chest_wood_opened";
    Node& closed = raid_look::Picture(tile, "Closed", chest, Place::Center({0, -10}, {150, 130})).GetNode();
    // Both chests share one place, so only one should be active at a time; a tile starts closed.
    Node& open = raid_look::Picture(tile, "Open", opened, Place::Center({0, -10}, {150, 130})).GetNode();
    open.SetActive(false);
    Node& arrow = raid_look::Picture(tile, "Taken", "kit/sparkle", Place::Center({60, 60}, {70, 70})).GetNode();
    arrow.SetActive(false);
    Button& info = kit::TextButton(tile, "Info", kit::Tone::Blue, Place::Bottom(-20, {100, 88}), "i", 44);
    item.Arrow = arrow;
    item.Open.emplace_back(open);
    item.Close = closed;
    item.Info = info;
    return item;
}

}  // namespace

void BuildDailyBonus(Node& hints) {
    kit::Window window = kit::PopupWindow(hints, "DailyBonus", "Main", {980, 1080}, "");
    scenes::Live(*window.title, "DailyBonus.Title");
    auto& bonus = window.root->Add<DailyBonus>();
    scenes::Live(kit::Body(*window.body, "Line", Place::Top(-20, {860, 100}), "", 38), "DailyBonus.Line");
    Node& row = kit::Box(*window.body, "Days", Place::Center({0, 20}, {940, 560}));
    // Days are added in order, so day d is at index d - 1.
    for (int day = 1; day <= kDays; ++day) bonus._items.push_back(BuildDay(row, day));
    Button& get = kit::TextButton(*window.body, "GetDailyBonus", kit::Tone::Green, Place::Bottom(40, {460, 140}), "");
    scenes::Live(*get.GetNode().GetInChildren<Label>(true), "DailyBonus.Get");
    bonus._getButton = get;
    // Clears the window's own handlers first, so that the close button only calls Deactivate.
    window.close->RemoveAllListeners();
    DailyBonus* hint = &bonus;
    window.close->AddListener(*window.close, [hint] { hint->Deactivate(); });
    Node& info = kit::Plaque(*window.body, "Contents", Place::Center({0, 20}, {560, 220}), true);
    bonus._infoText = kit::Body(info, "Text", Place::Fill(16), "", 36);
    bonus._infoText->color = Color::White();
    bonus._infoPlaque = info;
}

}  // namespace sr
