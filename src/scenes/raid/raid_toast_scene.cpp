/*
 * Builds the toast under a keeper node that also carries its watcher, and hands the watcher the
 * toast's UI element and text. The toast drops in and hides itself after 3.5 seconds, or sooner
 * when its plaque is tapped.
 */
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/kit/kit.h"
#include "scenes/raid/raid_look.h"
#include "scenes/raid/raid_scenes.h"
#include "slot/raids/attack_online_notification.h"

namespace sr {

namespace {
using kit::Place;
constexpr Seconds kToastOnScreen{3.5};
}  // namespace

void BuildRaidToast(Node& page) {
    // The toast keeps its watch while it is away, so the watcher sits beside it.
    Node& keeper = kit::Box(page, "RaidToastKeeper", Place::Fill());
    auto& toast = keeper.Add<AttackOnlineNotification>();
    Node& node = kit::Box(keeper, "RaidToast", Place::Top(-210, {900, 170}));
    toast._uiElement = raid_look::Element(node, "RaidToast", "SlotMachine", raid_look::Motion::Drop, kToastOnScreen);
    Button& tap = kit::PictureButton(node, "Plaque", "plaque_dark", Place::Fill());
    kit::Picture(tap.GetNode(), "Bomb", "icon_shield", Place::Center({-370, 0}, {110, 110})).raycastTarget = false;
    Label& text = kit::Body(tap.GetNode(), "Text", Place::Center({60, 0}, {720, 140}), "", 36);
    text.color = Color::White();
    toast._eventText = text;
    // The listener keeps a plain pointer. The watcher's node is an ancestor of the button, so the
    // button goes away with it.
    AttackOnlineNotification* watcher = &toast;
    tap.AddListener(tap, [watcher] { watcher->Hide(); });
}

}  // namespace sr
