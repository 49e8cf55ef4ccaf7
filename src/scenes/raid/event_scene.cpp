#include <string>

#include "config/m_util.h"
#include "config/records/m_game_item.h"
#include "engine/assets/assets.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "platform/services/device.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/screen_fit.h"
#include "scenes/main/live_text.h"
#include "scenes/race/race_view.h"
#include "scenes/raid/raid_look.h"
#include "scenes/raid/raid_scenes.h"
#include "session/services.h"
#include "slot/raids/event_controller.h"
#include "tutorial/tutorial_targets.h"

namespace sr {

namespace {

using kit::Place;
using raid_look::Motion;

constexpr const char* kCategory = "Events";
constexpr int kCards = 3;
constexpr Vec2 kCardSize{300, 440};
constexpr float kCardGap = 330;
// How far the opened card's shade reaches past its box, so that it covers the whole screen.
constexpr float kOpenedShadeReach = -1000;
constexpr Seconds kIntroOnScreen{1.6};
constexpr Seconds kMinusCoinsOnScreen{1.4};
constexpr std::size_t kRaceResult = 1;  // the second result window, the race page's
// The home-ship result's share button, between its text and the way back.
constexpr Vec2 kShareButton{320, 96};
// How far the re-roll row reaches under the turned card's box, the title's foot under the screen's top, and the
// room kept at the screen's foot.
constexpr float kRerollReach = 250;
constexpr float kUnderTitle = 320;
constexpr float kFitMargin = 20;

// The event pictures by event type.
constexpr const char* kPictures[] = {"event_boost",     "event_crash",     "event_repair",   "event_storm",
                                     "event_wind",      "event_hole",      "event_treasure", "event_pirates",
                                     "event_privateer", "event_smuggling", "event_fire",     "event_offer"};

std::string Art(const char* name) {
    return std::string("raid/") + name;
}

EventController::Card BuildCard(Node& row, EventController& events, int index) {
    EventController::Card card;
    Node& slot =
        kit::Box(row, "Card" + std::to_string(index), Place::Center({float(index - 1) * kCardGap, 0}, kCardSize));
    Node& opened = kit::Box(slot, "Opened", Place::Fill());
    card._opened = raid_look::Element(opened, "CardOpened" + std::to_string(index), kCategory, Motion::Spring);
    Image& face = raid_look::Picture(opened, "Face", Art("card_good"), Place::Fill());
    face.preserveAspect = false;
    card._background = face;
    card._image = raid_look::Picture(opened, "Picture", Art("event_treasure"), Place::Top(-40, {230, 230}));
    card._title = kit::Title(opened, "Title", Place::Bottom(40, {260, 110}), "", 40);

    Node& closed = kit::Box(slot, "Closed", Place::Fill());
    card._closed = raid_look::Element(closed, "CardClosed" + std::to_string(index), kCategory, Motion::Drop);
    Image& back = closed.Add<Image>();
    back.SetSprite(Assets::GetSprite(Art("card_back")));
    back.raycastTarget = true;
    auto& button = closed.Add<Button>();
    EventController* controller = &events;
    button.AddListener(button, [controller, index] { controller->OpenCard(index); });
    return card;
}

void BuildOpenedCard(Node& panel, EventController& events) {
    Node& node = kit::Box(panel, "OpenedCard", Place::Center({0, -160}, {980, 1000}));
    raid_look::Element(node, "OpenedCard", kCategory, Motion::Spring);
    // The turned card stands over the dealt row: the row dims behind it and takes no taps.
    kit::Fill(node, "Shade", kit::colors::kShade, Place::Fill(kOpenedShadeReach)).raycastTarget = true;
    // A 3:4 screen shrinks the card and its re-roll row to stand whole under the title.
    Node& fit = kit::Box(node, "Fit", Place::Fill());
    auto& screenFit = fit.Add<kit::ScreenFit>();
    screenFit.below = kRerollReach;
    screenFit.top = kUnderTitle;
    screenFit.bottom = kFitMargin;
    Node& card = kit::Box(fit, "Card", Place::Center({0, 40}, {620, 900}));
    Image& face = raid_look::Picture(card, "Face", Art("card_good"), Place::Fill());
    face.preserveAspect = false;
    events._openedCard._background = face;
    events._openedCard._image = raid_look::Picture(card, "Picture", Art("event_treasure"), Place::Top(-50, {360, 360}));
    events._openedCard._title = kit::Title(card, "Title", Place::Top(-420, {540, 100}), "", 60);
    events._openedCard._description = kit::Body(card, "Description", Place::Top(-525, {520, 190}), "", 36);

    EventController* controller = &events;
    Node& go = kit::Box(card, "CardGo", Place::Bottom(30, {420, 130}));
    ConnectRectToTutorial::Connect(go, "CardGo");
    Button& green = kit::TextButton(go, "Green", kit::Tone::Green, Place::Fill(), "");
    events.goGreenText = *green.GetNode().GetInChildren<Label>(true);
    green.AddListener(green, [controller] { controller->ApplyCard(); });
    Button& orange = kit::TextButton(go, "Orange", kit::Tone::Red, Place::Fill(), "");
    events.goOrangeText = *orange.GetNode().GetInChildren<Label>(true);
    orange.AddListener(orange, [controller] { controller->ApplyCard(); });
    events._positiveGo = green.GetNode();
    events._negativeGo = orange.GetNode();

    // The re-roll stands in a row under the card, clear of the dealt row: the button (free or bought) and its tip.
    Node& right = kit::Box(fit, "Rerolls", Place::Center({0, -600}, {980, 300}));
    events._rightButtons = right;
    Button& free = kit::PictureButton(right, "FreeReroll", "button_violet", Place::Center({-190, 30}, {220, 220}));
    raid_look::Picture(free.GetNode(), "Icon", Art("reroll"), Place::Center({0, 14}, {130, 130}));
    scenes::Live(kit::Title(free.GetNode(), "Caption", Place::Bottom(8, {200, 50}), "", 32), "Events.Reroll");
    Node& count = kit::Badge(free.GetNode(), "Count", Place::TopRight({-10, -10}, {70, 70}), 1);
    events._freeRerollText = *count.GetInChildren<Label>(true);
    events._freeRerollButton = free;

    Button& paid = kit::PictureButton(right, "PaidReroll", "button_gold", Place::Center({-190, 30}, {220, 220}));
    raid_look::Picture(paid.GetNode(), "Icon", Art("reroll"), Place::Center({0, 24}, {120, 120}));
    events._rerollPrice = kit::Title(paid.GetNode(), "Price", Place::Bottom(8, {200, 56}), "", 36);
    events._rerollButton = paid;
    Node& caption = kit::Box(right, "PaidCaption", Place::Center({-190, -120}, {240, 60}));
    scenes::Live(kit::Title(caption, "Text", Place::Fill(), "", 32), "Events.Reroll");
    events._rerrolText = caption;
    Node& tooltip = kit::Plaque(right, "Tooltip", Place::Center({150, 30}, {340, 150}), true);
    scenes::Live(kit::Body(tooltip, "Text", Place::Fill(10), "", 28), "Events.RerollTip").color = Color::White();
    events._rerollTooltip = tooltip;
}

/// The result window of one page: the event's title and what it did, and the way back to the slot page.
void BuildResult(Node& canvas, EventController& events, const char* category, std::size_t which) {
    kit::Window window = kit::PopupWindow(canvas, "EventResult", category, {860, 760}, "");
    events._resultTitle[which] = *window.title;
    events._resultText[which] = kit::Body(*window.body, "Text", Place::Top(-60, {720, 300}), "", 42);
    const bool race = which == kRaceResult;
    Button& ok = kit::TextButton(*window.body, "EventResultOk", kit::Tone::Green, Place::Bottom(40, {420, 130}), "");
    scenes::Live(*ok.GetNode().GetInChildren<Label>(true), "Events.Back");
    // On the home ship what the sea did to the ship can be shared, above the way back.
    if (!race) {
        Button& share =
            kit::TextButton(*window.body, "EventResultShare", kit::Tone::Blue, Place::Bottom(190, kShareButton), "");
        scenes::Live(*share.GetNode().GetInChildren<Label>(true), "Share.Button");
        Label* line = events._resultText[which].TryGet();
        share.AddListener(share, [line] {
            if (!Services::device || !line) return;
            Services::device->ShareText(line->Text(), MUtil::Tr("Share.Button"), [](bool) {});
        });
    }
    EventController* controller = &events;
    const auto back = [controller, race] {
        if (race) {
            controller->CloseRaceResult();
        } else {
            controller->ReturnToSlotMachine();
        }
    };
    ok.AddListener(ok, back);
    window.close->RemoveAllListeners();
    window.close->AddListener(*window.close, back);
}

/// An event's intro over its page: the picture and the title, going by itself.
void BuildIntro(Node& canvas, const char* name, const char* category, const char* picture, const char* title) {
    Node& intro = kit::Box(canvas, name, Place::Center({0, 160}, {860, 700}));
    raid_look::Element(intro, name, category, Motion::Drop, kIntroOnScreen);
    kit::Picture(intro, "Glow", "glow", Place::Center({0, 60}, {820, 560}));
    raid_look::Picture(intro, "Picture", Art(picture), Place::Center({0, 80}, {440, 440}));
    scenes::Live(kit::Ribbon(intro, "Title", Place::Bottom(0, {780, 150}), ""), title);
}

void BuildIntros(Node& canvas) {
    BuildIntro(canvas, "SpeedBoostEvent", "Sailrace", "event_boost", "Events.Boost.Title");
    BuildIntro(canvas, "SpeedCrashEvent", "Sailrace", "event_crash", "Events.Crash.Title");
    BuildIntro(canvas, "DistanceStormEvent", "Sailrace", "event_storm", "Events.Storm.Title");
    BuildIntro(canvas, "DistanceWindEvent", "Sailrace", "event_wind", "Events.Wind.Title");
    BuildIntro(canvas, "EventResultRepair", "Homeship", "event_repair", "Events.Repair.Title");
    BuildIntro(canvas, "EventResultPirates", "Homeship", "event_pirates", "Events.Pirates.Title");
    BuildIntro(canvas, "EventResultSmuggling", "Homeship", "event_smuggling", "Events.Smuggling.Title");
    BuildIntro(canvas, "EventResultFire", "Homeship", "event_fire", "Events.Fire.Title");

    Node& minus = kit::Box(canvas, "MinusCoins", Place::Top(-260, {420, 120}));
    raid_look::Element(minus, "MinusCoins", "Animation", Motion::Drop, kMinusCoinsOnScreen);
    kit::Picture(minus, "Coin", "icon_coin", Place::Center({-150, 0}, {100, 100})).raycastTarget = false;
    Label& text =
        scenes::Live(kit::Title(minus, "Text", Place::Center({50, 0}, {300, 100}), "", 64), "Events.MinusCoins");
    text.color = kit::colors::kWarning;
}

}  // namespace

void BuildEventScene(Node& canvas) {
    // The controller sits beside its panel, so that it runs while the panel is hidden.
    Node& keeper = kit::Box(canvas, "EventsScene", Place::Fill());
    Node& panel = raid_look::Panel(keeper, "Events");
    auto& events = keeper.Add<EventController>();
    Image& sea = kit::Fill(panel, "Sea", Color::White(), Place::Fill());
    sea.SetSprite(Assets::GetSprite(Art("event_sea")));
    sea.raycastTarget = true;  // the page under the cards takes no taps
    scenes::Live(kit::Ribbon(panel, "Title", Place::Top(-170, {860, 150}), ""), "Events.Title");
    scenes::Live(kit::Title(panel, "Hint", Place::Top(-330, {900, 70}), "", 44), "Events.Choose");

    Node& row = kit::Box(panel, "Cards", Place::Center({0, -40}, {1040, 480}));
    for (int i = 0; i < kCards; ++i) events._cards.push_back(BuildCard(row, events, i));
    events._positiveCard = Assets::GetSprite(Art("card_good"));
    events._negativeCard = Assets::GetSprite(Art("card_bad"));
    for (std::size_t i = 0; i < events._sprites.size(); ++i) events._sprites[i] = Assets::GetSprite(Art(kPictures[i]));

    BuildOpenedCard(panel, events);
    Node& block = kit::Box(panel, "BlockScreen", Place::Fill());
    raid_look::Element(block, "BlockScreen", kCategory, Motion::Fade);
    kit::Fill(block, "Catch", Color::Hex(0x000000, 0.01f), Place::Fill()).raycastTarget = true;

    BuildResult(canvas, events, "Homeship", 0);
    BuildResult(canvas, events, "Sailrace", kRaceResult);
    // The race page writes its own result line into the race's window and lights the player's lane.
    Label* raceLine = events._resultText[kRaceResult].TryGet();
    events._showRaceResult = [raceLine](const MEvent& event) {
        RaceController* race = RaceController::Instance;
        if (!race) return;
        if (raceLine) race->_eventResultText = *raceLine;
        race->SwitchEventResult(event);
    };
    events._hideRaceResult = [] {
        if (RaceController::Instance) RaceController::Instance->DisableEventResult();
    };
    BuildIntros(canvas);
}

}  // namespace sr
