/*
 * Builds the settings popup and connects its controls to a UISettings component placed on the
 * window's body. Taps go through listeners into the page's setters, while the page gets pointers
 * to the nodes and elements that show its state, so it can redraw them when the window starts to
 * open. Rows are stacked from the top by one running offset, which makes the order of the
 * statements the order on screen. The window's element is returned to the caller.
 */
#include "config/label_localizer.h"
#include "config/m_util.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "scenes/main/main_parts.h"
#include "session/analitics_event_sender.h"
#include "session/ux_log_activator.h"
#include "ui/dev/ui_version.h"
#include "ui/ui_settings.h"

namespace sr::scenes {

using kit::Place;
using kit::Tone;

namespace {

constexpr Vec2 kWindow{940, 1500};
constexpr float kRow = 112;
constexpr Vec2 kSwitch{230, 100};
constexpr float kSwitchText = 46;
constexpr Seconds kFlip{0.12};
constexpr Vec2 kTick{-150, 4};
constexpr float kTickSize = 58;

// One key feeds both the first text and Live, so the two cannot drift apart.
Label& Text(Node& parent, std::string name, const Place& place, const std::string& key, float size = 40) {
    return Live(kit::Body(parent, std::move(name), place, MUtil::Tr(key), size), key);
}

// Depends on kit::TextButton giving its node a child named "Label" that holds a Label; the lookup
// result is used directly.
Button& LiveButton(Node& parent, std::string name, Tone tone, const Place& place, const std::string& key,
                   float size = kSwitchText) {
    Button& button = kit::TextButton(parent, std::move(name), tone, place, MUtil::Tr(key), size);
    Live(*button.GetNode().FindChild("Label")->Get<Label>(), key);
    return button;
}

/// A switch: the grey "off" control lies under the green "on" one, which is the element shown while on.
/// Each passes its new value to `set`.
UIElement* Switch(Node& body, const std::string& name, float y, const std::string& key, std::function<void(bool)> set) {
    Node& row = kit::Box(body, name, Place::Top(y, {820, kRow}));
    // Anchored to the row's left edge and 560 wide: the row's 820 less the 230 of the switch
    // leaves 590, so 30 stay free between text and button.
    Text(row, "Label", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {560, 0}}, key).SetAlign(TextAlign::Left);
    // Both buttons get this same place, so the green one covers the grey one exactly.
    const Place at{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, kSwitch};
    Button& off = LiveButton(row, "Off", Tone::Grey, at, "Settings.Off");
    // The value passed is the state to move to: tapping the visible "off" asks for true. This
    // listener copies `set`, and it must come before the one below, which moves it away.
    off.AddListener(off, [set] { set(true); });
    Button& on = LiveButton(row, "On", Tone::Green, at, "Settings.On");
    on.AddListener(on, [set = std::move(set)] { set(false); });
    auto& element = on.GetNode().Add<UIElement>();
    // The element is named after the row, so "Sound" gives "SoundOn" and the names stay distinct
    // across the rows.
    element.name = name + "On";
    element.category = "Settings";
    // Once hidden, the green button is switched off, which leaves the grey one beneath it free to
    // take taps.
    element.disableWhenHidden = true;
    element.inAnimations = {{UIAnimation::Kind::Scale, {-0.2f, -0.2f}, 0, kFlip, Seconds{0}, Ease::OutBack}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, kFlip, Seconds{0}, Ease::InQuad}};
    return &element;
}

}  // namespace

UIElement& BuildSettings(Node& canvas) {
    kit::Window window = kit::PopupWindow(canvas, "Settings", "Main", kWindow, MUtil::Tr("Settings.Title"));
    Live(*window.title, "Settings.Title");
    // Above the 18 that the popups in social_scene.cpp use, because the personalization window can
    // open this page over itself.
    window.root->Get<Canvas>()->sortingOrder = 20;
    Node& body = *window.body;
    // The listeners below hold the page by reference; it sits on the body, the same node that
    // parents their buttons.
    auto& page = body.Add<UISettings>();

    // Running top offset. With the steps below, Sound is at -40, Music at -152, the push heading
    // at -264, Attack at -344 and Languages at -690. A changed step moves whatever follows it.
    float y = -40;
    page._soundOn = Switch(body, "Sound", y, "Settings.Sound", [&page](bool on) { page.SetSFXVolume(on ? 1 : 0); });
    page._musicOn =
        Switch(body, "Music", y -= kRow, "Settings.Music", [&page](bool on) { page.SetMusicVolume(on ? 1 : 0); });
    Text(body, "Push", Place::Top(y -= kRow, {820, 80}), "Settings.Push", 44).color = kit::colors::kNavy;
    page._attackNotif =
        Switch(body, "Attack", y -= 80, "Settings.Push.Attack", [&page](bool on) { page.SetNotificationAttack(on); });
    page._robberyNotif = Switch(body, "Robbery", y -= kRow, "Settings.Push.Robbery",
                                [&page](bool on) { page.SetNotificationRobbery(on); });
    page._sailraceNotif = Switch(body, "SailraceNews", y -= kRow, "Settings.Push.Sailrace",
                                 [&page](bool on) { page.SetNotificationSailrace(on); });

    // Languages: the chosen one turns gold with a tick. Its gold face lies over the blue button and lets taps
    // through to it.
    Node& languages = kit::Box(body, "Languages", Place::Top(y -= kRow + 10, {820, 120}));
    const char* names[] = {"Settings.English", "Settings.Russian"};
    // `code` is the value given to ChangeLanguage and also the index of the marker in
    // page._language, so the names, the buttons and the push_back must keep one order.
    for (int code = 0; code < 2; ++code) {
        const Place at = Place::Center({code == 0 ? -205.0f : 205.0f, 0}, {390, 110});
        Button& choose = LiveButton(languages, code == 0 ? "English" : "Russian", Tone::Blue, at, names[code], 44);
        choose.AddListener(choose, [&page, code] { page.ChangeLanguage(code); });
        Node& marker =
            LiveButton(languages, code == 0 ? "EnglishMarker" : "RussianMarker", Tone::Gold, at, names[code], 44)
                .GetNode();
        marker.SetInteractable(false);
        kit::AtlasPicture(marker, "Tick", "ship_ui/check", Place::Center(kTick, {kTickSize, kTickSize}));
        page._language.push_back(&marker);
    }

    // The account: link while a guest, unlink once linked.
    Node& account = kit::Box(body, "Account", Place::Top(y -= 140, {820, 110}));
    // Guest and Linked fill the same area. With both active, the one made later would cover the
    // other.
    page._onGuest = &kit::Box(account, "Guest", Place::Fill());
    Button& link = LiveButton(*page._onGuest, "Link", Tone::Violet, Place::Fill(), "Settings.Link");
    link.AddListener(link, [&page] { page.LoginFacebook(); });
    page._onLogined = &kit::Box(account, "Linked", Place::Fill());
    Button& unlink = LiveButton(*page._onLogined, "Unlink", Tone::Red, Place::Fill(), "Settings.Unlink");
    unlink.AddListener(unlink, [&page] { page.LogOutFacebook(); });

    // Pages of the game: two rows of two.
    Node& links = kit::Box(body, "Links", Place::Top(y -= 130, {820, 230}));
    // The pointer to member lets one loop wire four buttons to four different page methods.
    struct LinkButton {
        const char* name;
        const char* key;
        void (UISettings::*open)();
        const char* event;
    };
    const LinkButton buttons[] = {
        {"Support", "Settings.Support", &UISettings::OpenSupport, "ui_settings_support"},
        {"Policy", "Settings.Policy", &UISettings::OpenPolicy, "ui_settings_policy"},
        {"Terms", "Settings.Terms", &UISettings::OpenTermsOfUse, "ui_settings_terms"},
        {"Subscription", "Settings.Subscription", &UISettings::OpenSubscription, "ui_settings_subscription"}};
    for (int i = 0; i < 4; ++i) {
        // Odd and even pick the column, the first two the upper row: i = 2 lands at (-207, -58),
        // bottom left.
        const Place at = Place::Center({i % 2 == 0 ? -207.0f : 207.0f, i < 2 ? 58.0f : -58.0f}, {400, 104});
        Button& button = LiveButton(links, buttons[i].name, Tone::Blue, at, buttons[i].key, 40);
        // `open` is copied into the listener, since the table is a local that is gone when a tap
        // arrives.
        button.AddListener(button, [&page, open = buttons[i].open] { (page.*open)(); });
        button.GetNode().Add<AnaliticsEventSender>().eventName = buttons[i].event;
    }
    Button& community =
        LiveButton(body, "Community", Tone::Gold, Place::Top(y -= 250, {820, 104}), "Settings.Community", 42);
    community.AddListener(community, [&page] { page.LikeFB(); });
    community.GetNode().Add<AnaliticsEventSender>().eventName = "ui_settings_community";
    // The settings page counts its openings, at the end of its way in.
    auto& opened = window.root->Add<UxLogActivator>();
    window.element->onInFinish.Subscribe(opened, [&opened] { opened.Send("ui_settings_open"); });
    Label& version = kit::Body(body, "Version", Place::Top(y - 120, {820, 50}), "", 30);
    version.GetNode().Add<UIVersion>().versionText = &version;

    // The page redraws whenever it opens: the only automatic redraw comes before the server's push settings.
    window.element->onInStart.Subscribe(page, [&page] { page.UpdateValue(); });
    return *window.element;
}

}  // namespace sr::scenes
