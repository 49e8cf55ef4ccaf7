/*
 * Builds a bubble on the attack panel that tells how long it is until the next race, and links it
 * to an UntilStartController on the logic node. The controller receives the title, the row's text
 * and the timer, and a tap on the bubble calls its Hide().
 */
#include "config/m_util.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "race/until_start_controller.h"
#include "scenes/kit/kit.h"
#include "scenes/race/page/race_page_parts.h"

namespace sr::scenes::race_page {

namespace {

// Over the engine choice of the attack screen.
const Place kBubble{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {200, 455}, {640, 210}};

}  // namespace

void BuildUntilStartBubble(Node& attackPanel, Node& logic) {
    Node& bubble = kit::Box(attackPanel, "UntilStart", kBubble);
    TooltipElement(bubble, "UntilStart");
    Image& back = kit::Picture(bubble, "Back", "plaque_cream", Place::Fill());
    back.raycastTarget = true;
    auto& controller = logic.Add<UntilStartController>();
    auto& tap = bubble.Add<Button>();
    tap.target = back;
    UntilStartController* shown = &controller;
    tap.AddListener(tap, [shown] { shown->Hide(); });
    controller._nextSailraceText = kit::Title(bubble, "Next", Place::Top(-14, {590, 110}), "", 44);
    Node& row = kit::Box(bubble, "Row", Place::Bottom(16, {590, 70}));
    // In a row 590 wide, the text spans -290 to 30 and the timer plaque 40 to 280. Widening either
    // by more than the gap of 10 makes them overlap.
    controller._untilText = LiveBody(row, "Until", Place::Center({-130, 0}, {320, 64}), "Sailrace.UntilStart.In", 34);
    Node& timer = kit::Plaque(row, "Timer", Place::Center({160, 0}, {240, 66}), true);
    controller._timer = timer;
    controller._timerText = kit::Title(timer, "Text", Place::Fill(6), "", 38);
}

}  // namespace sr::scenes::race_page
