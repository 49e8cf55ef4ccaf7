/*
 * Builds the tournament's node trees and hands their labels, images and buttons to the components
 * that run them. BuildTournamentSlotParts sets the static hooks that the tournament manager, the
 * reels and the profile texts call, fills the art lists of the game model, and then adds the
 * widgets, the step bar and the coin gain to the slot page. BuildTournamentWindows puts the window
 * components on one logic node and their views on another. The order matters on the slot page,
 * because the coin gain flies to the icon node that the widget returns. Button listeners hold raw
 * pointers to their components, so a component has to outlive its buttons.
 */
#include "scenes/race/tournament_scene.h"

#include <array>
#include <cmath>
#include <string>

#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/game_enums.h"
#include "engine/assets/assets.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/scroll_view.h"
#include "meta/chests/chest_controller.h"
#include "race/tournament/tournament_animate_progress_bar.h"
#include "race/tournament/tournament_manager.h"
#include "race/tournament/tournament_progress_bar_chest.h"
#include "race/tournament/tournament_widget.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/side_column.h"
#include "scenes/main/live_text.h"
#include "scenes/race/page/race_page_parts.h"
#include "scenes/race/race_art.h"
#include "scenes/race/tournament_views.h"
#include "session/analyst.h"
#include "session/profile_service.h"
#include "slot/slot_machine_controller.h"

namespace sr::scenes {

namespace {

using kit::Place;

// Shared by the popups made here and the windows from the kit, so all the tournament's elements
// fall into one category.
constexpr const char* kCategory = "Tournament";
constexpr int kRuleRows = 11;
constexpr int kBoardRows = 12;
// Each prize row is built with this many tiles, whatever the prize holds. PrizeRow centres them by
// this count, so a change widens the row in the player rows, the step info, the grand prize and
// the congratulation alike.
constexpr int kPrizeTiles = 4;
constexpr int kBarChests = 8;
constexpr int kCoinParticles = 12;
constexpr int kSparks = 10;
constexpr float kRowHeight = 132;
constexpr float kRowWidth = 880;
constexpr Vec2 kWidgetSize{200, 220};
constexpr const char* kPlaceBadges[] = {"1", "2", "3", "other"};
// Each of the three row colours goes to its own back in BuildPlayerRow. A row changes kind by
// which back is on, not by recolouring one picture.
constexpr Color kDefaultRow = Color::Hex(0xfdf3dc);
constexpr Color kFriendRow = Color::Hex(0xc9e8ff);
constexpr Color kOwnRow = Color::Hex(0xbff0a8);
// The share of a prize tile's count line that its picture leaves free under it.
constexpr float kCountUnderIcon = 0.6f;

// The rule icons: the reels' own symbols where one fits, the tournament's pictures for the rest.
constexpr std::array<std::pair<RuleType, const char*>, 10> kRuleIcons{{
    {RuleType::Coin, "slot/symbol_coin"},
    {RuleType::AttackSuccess, "slot/symbol_attack"},
    {RuleType::AttackShielded, "tournament/rule_attackshielded"},
    {RuleType::RobberyPart, "slot/symbol_robbery"},
    {RuleType::RobberyPerfect, "tournament/rule_robberyperfect"},
    {RuleType::Shield, "slot/symbol_shield"},
    {RuleType::Bottle, "tournament/rule_bottle"},
    {RuleType::Fuel, "slot/symbol_fuel"},
    {RuleType::Build, "tournament/rule_build"},
    {RuleType::CoinPack, "slot/symbol_coinpack"},
}};
// Names without their state: FillRuleArt appends "_closed" or "_opened", so "Chest_gold" becomes
// "chests/Chest_gold_closed". A new kind needs both pictures.
constexpr std::array<const char*, 7> kChestKinds{"Chest_wood",  "Chest_iron", "Chest_silver", "Chest_gold",
                                                 "Chest_pearl", "Chest_ruby", "Chest_royal"};

// The race page's picture helper: a sprite kept to its aspect that takes no taps.
using race_page::SpriteImage;

// The key is used twice, by Tr for the first text and by Live together with the finished label, so
// going through this helper keeps the two from naming different strings.
Label& LiveTitle(Node& parent, std::string name, const Place& place, const char* key, float size) {
    return Live(kit::Title(parent, std::move(name), place, MUtil::Tr(key), size), key);
}

Label& LiveBody(Node& parent, std::string name, const Place& place, const char* key, float size) {
    return Live(kit::Body(parent, std::move(name), place, MUtil::Tr(key), size), key);
}

Button& LiveButton(Node& parent, std::string name, kit::Tone tone, const Place& place, const char* key,
                   float size = kit::sizes::kButton) {
    Button& button = kit::TextButton(parent, std::move(name), tone, place, MUtil::Tr(key), size);
    // The text sits on a child node of the button, found by the name "Label" and used without a
    // check. The kit's text button has to keep that child name.
    Live(*button.GetNode().Find("Label")->Get<Label>(), key);
    return button;
}

// Turns a plain node into a popup: it grows in over 0.3 s with a slight overshoot and fades out
// over 0.25 s. With disableWhenHidden the node itself goes off after hiding, so whatever must stay
// visible or keep running has to live outside it, as the components and the coin particles here
// do. Only the coin gain passes an autoHide time.
UIElement& Popup(Node& node, std::string name, Seconds autoHide = Seconds{0}) {
    node.Add<Canvas>();
    auto& element = node.Add<UIElement>();
    element.name = std::move(name);
    element.category = kCategory;
    element.disableWhenHidden = true;
    element.autoHide = autoHide;
    element.inAnimations = {{UIAnimation::Kind::Scale, {-0.4f, -0.4f}, -1, Seconds{0.3}, Seconds{0}, Ease::OutBack}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.25}, Seconds{0}, Ease::InQuad}};
    return element;
}

TournamentPrizeTile PrizeTile(Node& parent, std::string name, const Place& place) {
    TournamentPrizeTile tile;
    Node& root = kit::Picture(parent, std::move(name), "item_tile", place).GetNode();
    tile.root = root;
    // A small tile's count still gets a line of the smallest text.
    const float countHeight = std::max(kit::sizes::kSmallest * 1.5f, place.size.y * 0.36f);
    // The picture stands over the count, which overlaps only its foot.
    const float side = place.size.x * 0.14f;
    // For a 170 tile, where 0.36 of the height beats the smallest text line, the count is 61.2
    // high, the side gap 23.8, the top gap 11.9 and the bottom gap 36.72.
    const float top = side * 0.5f;
    const float bottom = countHeight * kCountUnderIcon;
    // The anchors span the whole tile, so the size is what is taken off it, hence the minus signs.
    // Moving the centre up by half the difference of the gaps keeps each gap at its own edge: a
    // 170 tile moves its icon up 12.41 and leaves it 122.4 by 121.38.
    tile.image = SpriteImage(root, "Icon", nullptr,
                             {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (bottom - top) / 2}, {-2 * side, -(top + bottom)}});
    // The icon takes no taps, so the tile's background does it for the whole area and is also the
    // button's target. No listener is added here; the button goes out in the returned tile.
    Image& back = *root.Get<Image>();
    back.raycastTarget = true;
    auto& button = root.Add<Button>();
    button.target = back;
    tile.button = button;
    tile.count = kit::Title(root, "Count", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 2}, {0, countHeight}}, "",
                            std::max(kit::sizes::kSmallest, place.size.y * 0.3f));
    return tile;
}

std::vector<TournamentPrizeTile> PrizeRow(Node& parent, float tile, float gap) {
    std::vector<TournamentPrizeTile> tiles;
    for (int i = 0; i < kPrizeTiles; ++i) {
        // Places the tiles evenly about the parent's middle. With four tiles of 68 and a gap of 6
        // the centres are -111, -37, 37 and 111. The divisor has to stay a float: whole-number
        // division would turn 1.5 into 1 and push the row to the right by half a step.
        const float x = (static_cast<float>(i) - (kPrizeTiles - 1) / 2.0f) * (tile + gap);
        tiles.push_back(PrizeTile(parent, "Prize" + std::to_string(i), Place::Center({x, 0}, {tile, tile})));
    }
    return tiles;
}

// --- Art -------------------------------------------------------------------------------------------------------

void LoadBundle(const std::string& address, const std::function<void(std::shared_ptr<TournamentBundle>)>& done) {
    // The address is the common start of the sprite names. The coin and widget pictures decide
    // whether there is a bundle at all: without either one, done gets null. Both paths call done
    // exactly once and before this function returns, so a caller must be ready for the answer
    // during its own call.
    auto coin = Assets::GetSprite("tournament/" + address + "_coin");
    auto widget = Assets::GetSprite("tournament/" + address + "_widget");
    if (!coin || !widget) {
        done(nullptr);
        return;
    }
    auto bundle = std::make_shared<TournamentBundle>();
    bundle->Id = address;
    bundle->CoinIcon = coin;
    // The two reel pictures are stored as they come and do not stop the bundle, so code that uses
    // them has to allow for an empty one.
    bundle->SlotIcon = Assets::GetSprite("tournament/" + address + "_symbol");
    bundle->SlotIconBlur = Assets::GetSprite("tournament/" + address + "_symbol_blur");
    bundle->WidgetIcon = widget;
    done(std::move(bundle));
}

void FillRuleArt() {
    GameModel* model = GameModel::Instance;
    // Without a game model nothing is filled and nothing tries again later, so the model has to
    // exist before the slot parts are built.
    if (!model) return;
    // Cleared first because the lists belong to the model, which can outlast the page. Building
    // the page again would otherwise add every picture a second time.
    model->_ruleSprites.clear();
    for (const auto& [rule, sprite] : kRuleIcons) model->_ruleSprites.push_back({Assets::GetSprite(sprite), rule});
    // Closed pictures before opened ones: a step's chest is found by the first name holding its icon.
    model->_tourChestSprites.clear();
    // The suffix has to be the outer loop. It gives all seven closed chests at 0 to 6 and then the
    // opened ones at 7 to 13, so gold is at 3 and 10; swapping the loops would mix the two states.
    for (const char* suffix : {"_closed", "_opened"}) {
        for (const char* kind : kChestKinds) {
            model->_tourChestSprites.push_back(Assets::GetSprite("chests/" + std::string(kind) + suffix));
        }
    }
}

// --- The slot page ---------------------------------------------------------------------------------------------

Node& BuildWidget(Node& slotPage) {
    // The component sits on a holder of its own and not on the icon node it gets as _root, so the
    // icon can be switched off without switching off the component.
    Node& holder = kit::Box(slotPage, "TournamentWidget", Place::Fill());
    auto& widget = holder.Add<TournamentWidget>();
    Node& root = kit::SideWidget(slotPage, "TournamentIcon", kWidgetSize);
    widget._root = root;
    Image& icon = SpriteImage(root, "Icon", nullptr, Place::Top(0, {180, 180}));
    // SpriteImage leaves taps off, so the icon has to turn them on for the button below to receive
    // any.
    icon.raycastTarget = true;
    widget._icon = icon;
    auto& tap = root.Add<Button>();
    tap.target = icon;
    TournamentWidget* shown = &widget;
    tap.AddListener(widget, [shown] { shown->Open(); });
    Node& place = kit::Picture(root, "PlaceBack", "badge_number", Place::TopRight({-18, -22}, {86, 70})).GetNode();
    widget._place = kit::Title(place, "Place", Place::Fill(8), "", 34);
    widget._placeBack = place;
    Node& timer = kit::Plaque(root, "TimerBack", Place::Bottom(0, {200, 56}), true);
    widget._timer = kit::Title(timer, "Timer", Place::Fill(6), "", 38);
    widget._gain = kit::Title(root, "Gain", Place::Center({0, 40}, {180, 60}), "", 44);
    widget._gain->GetNode().SetActive(false);
    // BuildCoin uses this node as the place the coins fly to. It is the icon and not the whole
    // side widget, so the flight ends on the picture.
    return icon.GetNode();
}

void BuildInactiveWidget(Node& slotPage) {
    Node& holder = kit::Box(slotPage, "TournamentInactive", Place::Fill());
    auto& inactive = holder.Add<TournamentInactiveWidget>();
    Node& root = kit::SideWidget(slotPage, "TournamentLocked", kWidgetSize);
    inactive._root = root;
    Image& icon = SpriteImage(root, "Picture", Assets::GetSprite("tournament/inactive"), Place::Top(0, {180, 180}));
    icon.raycastTarget = true;
    auto& tap = root.Add<Button>();
    tap.target = icon;
    TournamentInactiveWidget* shown = &inactive;
    tap.AddListener(inactive, [shown] { shown->ShowPopup(); });
    // The lock takes no taps, so a tap on it still reaches the picture underneath and opens the
    // popup.
    SpriteImage(root, "Lock", race_art::Race("lock"), Place::Center({50, 10}, {70, 80}));

    // The pivot is the middle of the right edge, so the popup grows to the left from its anchor
    // point. It hangs under the holder, not under the locked icon, and ShowBeside ties its
    // position to that icon.
    Node& popup = kit::Box(holder, "InactivePopup", {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 0}, {560, 170}});
    // Over the icon and to its left, towards the middle of the page.
    kit::ShowBeside(Popup(popup, "InactivePopup"), root, {40, 180});
    kit::Plaque(popup, "Back", Place::Fill());
    inactive._popupText = kit::Body(popup, "Text", Place::Fill(20), "", 34);
    inactive._popup = popup;
}

void BuildCoin(Node& slotPage, Node& widgetIcon) {
    Node& holder = kit::Box(slotPage, "TournamentCoin", Place::Fill());
    auto& coin = holder.Add<TournamentCoin>();
    Node& node = kit::Box(holder, "Coin", Place::Center({0, 150}, {400, 300}));
    UIElement& element = Popup(node, "Coin", Seconds{1.2});
    coin._origin = node;
    SpriteImage(node, "Glow", Assets::GetSprite("kit/glow"), Place::Fill());
    coin._value = kit::Title(node, "Value", Place::Center({0, 0}, {360, 120}), "", 96);
    for (int i = 0; i < kCoinParticles; ++i) {
        // The particles are children of the holder and not of the popup node. The popup's fade and
        // its switching off therefore leave them alone, and they run until StopParticles is
        // called.
        Image& particle = SpriteImage(holder, "Particle" + std::to_string(i), nullptr, Place::Center({0, 0}, {90, 90}));
        coin._particles.push_back(particle);
    }
    Ref<Node> target = widgetIcon;
    TournamentCoin* flying = &coin;
    // The whole flight hangs on the popup's own events: the start of its showing launches the
    // particles, and the end of its hiding stops them. Showing the element is thus enough to run
    // the effect. The target is captured by value, since the local Ref is gone when the event
    // comes.
    element.onInStart.Subscribe(coin, [flying, target] {
        TournamentCoin::StartCoinAnimation.Execute(target);
        flying->PlayParticles();
    });
    element.onOutFinish.Subscribe(coin, [flying] {
        flying->StopParticles();
        TournamentCoin::StopCoinAnimation.Execute();
    });
    // Announced once while building, so the target is known before the first showing.
    TournamentCoin::SetParticlesTarget.Execute(target);
}

void BuildStepBar(Node& slotPage) {
    Node& holder = kit::Box(slotPage, "TournamentBar", Place::Fill());
    auto& bar = holder.Add<TournamentAnimateProgressBar>();
    Node& node = kit::Box(holder, "ProgressBar", Place::Top(-480, {960, 200}));
    // No autoHide is passed, so the time the bar stays up is left to its component, which gets the
    // element in _element.
    UIElement& element = Popup(node, "ProgressBar");
    bar._element = element;
    kit::Plaque(node, "Back", Place::Fill(), true);
    // The track and the chest row below share the centre -30 and the width 780. A share of the
    // progress therefore falls at the same x in both, and the two have to be moved or resized
    // together.
    auto track = kit::ProgressBar(node, "Slider", Place::Center({-30, -30}, {780, 54}), kit::Tone::Gold);
    track.text->GetNode().SetActive(false);
    bar._slider = *track.fill;
    bar._coinIcon = SpriteImage(node, "Coin", nullptr, Place::Center({-430, -30}, {80, 80}));
    Node& row = kit::Box(node, "Chests", Place::Center({-30, 30}, {780, 110}));
    bar._chestRow = row;
    // Each chest's closed piece is what flies to the centre when its step is reached.
    const auto chest = [&row](std::string name, float size) -> TournamentProgressBarChest& {
        Node& node = kit::Box(row, std::move(name), Place::Center({0, 0}, {size, size}));
        auto& view = node.Add<TournamentProgressBarChest>();
        Image& closed = SpriteImage(node, "Closed", nullptr, Place::Fill());
        view._closed = closed.GetNode();
        view._images.emplace_back(&closed);
        return view;
    };
    // The chests all start at the row's centre. Their real places along the track depend on the
    // tournament's steps and are not set here.
    for (int i = 0; i < kBarChests; ++i) bar._chests.emplace_back(&chest("Chest" + std::to_string(i), 130));
    bar._finalChest = chest("FinalChest", 170);
    // Where an opened step chest is headed on the screen.
    kit::Box(holder, "OpenChestCenter", Place::Center({0, 0}, {10, 10}));
    // Passes the address of the event and not a copy, so the bar listens to the same event the
    // chest controller raises.
    TournamentAnimateProgressBar::ChestClosed = &ChestController::OnClose;
}

// --- The windows -----------------------------------------------------------------------------------------------

TournamentInfo BuildRules(Node& parent, float top) {
    TournamentInfo info;
    for (int i = 0; i < kRuleRows; ++i) {
        TournamentRulesItem item;
        // Rows step down by 92 and are 84 high, which leaves 8 between them. From a top of -260
        // the last of the eleven starts at -1180 and ends at -1264. Every second row gets the
        // other plaque look.
        Node& row = kit::Plaque(parent, "Rule" + std::to_string(i),
                                Place::Top(top - 92 * static_cast<float>(i), {840, 84}), i % 2 == 1);
        item.root = row;
        item.icon = SpriteImage(row, "Icon", nullptr, Place::Center({-370, 0}, {74, 74}));
        // The title is placed from the row's left edge and the prize from its middle. In the 840
        // wide row the title covers 90 to 650 and the prize box starts at 420 + 290 - 60 = 650, so
        // widening one means moving the other.
        item.title = kit::Title(row, "Title", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {90, 0}, {560, 70}}, "", 38);
        item.title->GetNode().SetPivot({0, 0.5f});
        item.prize = kit::Title(row, "Prize", Place::Center({290, 0}, {120, 70}), "", 42);
        item.prizeIcon = SpriteImage(row, "Coin", nullptr, Place::Center({380, 0}, {62, 62}));
        info.items.push_back(item);
    }
    return info;
}

void BuildStartWindow(Node& windows, Node& logic) {
    // Built with an empty title, since the heading is not fixed here: the window component
    // receives the label in _title.
    auto window = kit::PopupWindow(windows, "StartWindow", kCategory, {980, 1560}, "");
    auto& start = logic.Add<TournamentStartWindow>();
    start._element = *window.element;
    start._title = *window.title;
    Node& body = *window.body;
    Node& timer = kit::Plaque(body, "TimerBack", Place::Top(-40, {520, 76}), true);
    start._timer = kit::Title(timer, "Timer", Place::Fill(8), "", 40);
    LiveBody(body, "Description", Place::Top(-130, {860, 110}), "tournament.start.description", 36);
    start._info = BuildRules(body, -260);
    Button& go = LiveButton(body, "Go", kit::Tone::Green, Place::Bottom(10, {460, 130}), "tournament.start.go");
    UIElement* element = window.element;
    go.AddListener(go, [element] { element->Hide(); });
}

// Builds both the rows of the list and the pinned own row, so the pinned one looks exactly like
// the row it stands for.
TournamentPlayer BuildPlayerRow(Node& parent, std::string name, const Place& place) {
    TournamentPlayer row;
    Node& root = kit::Box(parent, std::move(name), place);
    row.root = root;
    const auto back = [&root](const char* part, Color color) {
        Image& image = kit::Picture(root, part, "plaque_cream", Place::Fill());
        image.color = color;
        // A finger on a row scrolls the standings.
        image.raycastTarget = true;
        return Ref<Node>(image.GetNode());
    };
    // The three backs lie on top of each other and are all on when built. Which one shows is
    // decided where the row is filled.
    row.defaultBack = back("Back", kDefaultRow);
    row.friendBack = back("FriendBack", kFriendRow);
    row.ownBack = back("OwnBack", kOwnRow);
    Node& places = kit::Box(root, "Places", Place::Center({-375, 0}, {112, 112}));
    for (const char* badge : kPlaceBadges) {
        // The order follows kPlaceBadges: places 1, 2 and 3 are at index 0, 1 and 2, and the badge
        // for the other places is at 3.
        row.placeBackgrounds.push_back(SpriteImage(places, std::string("Place_") + badge,
                                                   Assets::GetSprite(std::string("tournament/badge_") + badge),
                                                   Place::Fill())
                                           .GetNode());
    }
    row.place = kit::Title(places, "Number", Place::Center({0, 8}, {80, 60}), "", 36);
    Node& face = kit::Box(root, "Avatar", Place::Center({-255, 0}, {104, 104}));
    row.avatar = SpriteImage(face, "Face", race_art::Avatar(""), Place::Fill(8));
    SpriteImage(face, "Ring", Assets::GetSprite("avatars/ring"), Place::Fill());
    row.name = kit::Title(root, "Name", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {260, 18}, {300, 58}}, "", 40);
    row.name->GetNode().SetPivot({0, 0.5f});
    row.label = kit::Title(root, "Label", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {260, -32}, {160, 40}}, "", 28);
    row.label->GetNode().SetPivot({0, 0.5f});
    // Mixed measures again: the coins are placed from the left edge, the prizes from the middle.
    // In the 880 wide row the coins cover 470 to 580 and the prize box starts at 440 + 290 - 150 =
    // 580, so there is no room to widen either.
    row.coins = kit::Title(root, "Coins", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {470, -30}, {110, 46}}, "", 34);
    row.coinIcon = SpriteImage(root, "CoinIcon", nullptr, Place::Center({-10, -30}, {46, 46}));
    Node& prizes = kit::Box(root, "Prizes", Place::Center({290, 0}, {300, 90}));
    row.prizeRow = prizes;
    // Four tiles of 68 with three gaps of 6 take 290 of the box's 300.
    row.prizes = PrizeRow(prizes, 68, 6);
    return row;
}

void BuildStaticBar(Node& body, Node& logic) {
    auto& bar = logic.Add<TournamentProgressBar>();
    Node& node = kit::Box(body, "Steps", Place::Top(-110, {900, 190}));
    kit::Plaque(node, "Back", Place::Fill(), true);
    Node& collected = kit::Box(node, "Collected", Place::Center({-370, -36}, {130, 70}));
    bar._collected = kit::Title(collected, "Text", Place::Fill(), "", 40);
    auto track = kit::ProgressBar(node, "Slider", Place::Center({0, -36}, {560, 46}), kit::Tone::Gold);
    track.text->GetNode().SetActive(false);
    bar._slider = *track.fill;
    // The chest row has the slider's centre and width, so a step's share of the 560 gives the same
    // x on both.
    Node& row = kit::Box(node, "Row", Place::Center({0, 36}, {560, 90}));
    bar._row = row;
    for (int i = 0; i < kBarChests; ++i) {
        Image& chest = SpriteImage(row, "Chest" + std::to_string(i), nullptr, Place::Center({0, 0}, {96, 96}));
        chest.raycastTarget = true;
        // Only the image is handed to the bar; the button is reached through the image's node. The
        // final chest below has a field of its own for its button.
        chest.GetNode().Add<Button>().target = chest;
        bar._chests.push_back(chest);
    }
    Image& final = SpriteImage(node, "FinalChest", nullptr, Place::Center({370, 6}, {150, 150}));
    final.raycastTarget = true;
    auto& finalButton = final.GetNode().Add<Button>();
    finalButton.target = final;
    bar._finalChest = final;
    bar._finalButton = finalButton;

    // The popup's middle lies 190 under the bar's middle. With a height of 200 its top is about
    // level with the bar's lower edge, so the chests stay visible while a step's prizes are shown.
    Node& info = kit::Box(node, "StepInfo", Place::Center({0, -190}, {520, 200}));
    Popup(info, "StepInfo");
    kit::Plaque(info, "Back", Place::Fill());
    bar._stepValue = kit::Title(info, "Value", Place::Top(-10, {480, 54}), "", 40);
    Node& items = kit::Box(info, "Items", Place::Bottom(14, {480, 110}));
    bar._stepItems = PrizeRow(items, 104, 12);
    bar._stepInfo = info;

    Node& grand = kit::Box(body, "GrandPrize", Place::Top(-310, {900, 120}));
    LiveTitle(grand, "Title", Place::Center({-270, 0}, {340, 80}), "tournament.rating.grand", 42);
    Node& grandItems = kit::Box(grand, "Items", Place::Center({180, 0}, {480, 110}));
    bar._grandItems = PrizeRow(grandItems, 104, 12);
    bar._grandPrize = grand;
}

void BuildRatingWindow(Node& windows, Node& logic) {
    auto window = kit::PopupWindow(windows, "RatingWindow", kCategory, {1000, 1640}, "");
    auto& rating = logic.Add<TournamentRatingWindow>();
    rating._element = *window.element;
    rating._title = *window.title;
    Node& body = *window.body;
    Node& timer = kit::Plaque(body, "TimerBack", Place::Top(-20, {520, 70}), true);
    rating._timer = kit::Title(timer, "Timer", Place::Fill(8), "", 38);
    BuildStaticBar(body, logic);

    // The standings scroll under the bar; the own row is pinned at the bottom while it is out of sight.
    const kit::ScrollList list =
        kit::VerticalScrollList(body, "List", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -130}, {0, -700}}, 8);
    Node& content = *list.content;
    TournamentRatingWindow* shown = &rating;
    // Each scroll step lets the window check again whether the own row is in sight, which decides
    // whether the pinned copy shows.
    list.scroll->changed.Subscribe(rating, [shown](Vec2) { shown->OnScroll(); });
    rating._viewport = *list.viewport;
    for (int i = 0; i < kBoardRows; ++i) {
        // Every row gets the same position, since the scroll list's content does the stacking.
        rating._rows.push_back(
            BuildPlayerRow(content, "Row" + std::to_string(i + 1), Place::Top(0, {kRowWidth, kRowHeight})));
    }
    rating._pinned = BuildPlayerRow(body, "Pinned", Place::Bottom(-10, {kRowWidth, kRowHeight}));
    const PrizeTap tell = [shown](const Ref<Node>& tile, const std::string& item) { shown->PrizeInfo(tile, item); };
    // The rows are stored by value, so the loop needs a reference; on a copy the handler would be
    // lost. The pinned row is not in the list and gets the handler on its own.
    for (auto& row : rating._rows) row.onPrizeTap = tell;
    rating._pinned.onPrizeTap = tell;

    // Uses the list's rectangle, so the message fills the same space. Taking 700 off the height
    // and moving down by 130 leaves 350 + 130 = 480 free above, for the timer, the bar and the
    // grand prize, and 350 - 130 = 220 below, for the pinned row.
    Node& empty = kit::Box(body, "NoCoins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -130}, {0, -700}});
    LiveBody(empty, "Text", Place::Center({0, 60}, {780, 200}), "tournament.rating.nocoins", 44);
    SpriteImage(empty, "Coin", Assets::GetSprite("slot/symbol_tourcoin"), Place::Center({0, -160}, {180, 180}));
    rating._noCoins = empty;

    // Hangs beside the rating window and not inside the scrolled list, so the list's viewport does
    // not cut it off. The centre is only a starting place: PrizeInfo receives the tapped tile.
    Node& tooltip = kit::Box(windows, "PrizeTooltip", Place::Center({0, 0}, {360, 90}));
    Popup(tooltip, "PrizeTooltip");
    kit::Plaque(tooltip, "Back", Place::Fill());
    rating._prizeTooltipText = kit::Body(tooltip, "Text", Place::Fill(10), "", 34);
    rating._prizeTooltip = tooltip;
}

void BuildCongratulation(Node& windows, Node& logic) {
    auto window = kit::PopupWindow(windows, "CongratulationWindow", kCategory, {940, 1280},
                                   MUtil::Tr("tournament.congrats.title"));
    Live(*window.title, "tournament.congrats.title");
    auto& congrats = logic.Add<TournamentCongratulationWindow>();
    congrats._element = *window.element;
    Node& body = *window.body;
    Node& sparks = kit::Box(body, "Effect", Place::Center({0, 300}, {600, 400}));
    auto& effect = sparks.Add<TournamentResult>();
    for (int i = 0; i < kSparks; ++i) {
        // Spreads the sparks over an ellipse, one every 36 degrees: spark 0 is at (260, 0), spark
        // 2 near (80, 162) and spark 5 near (-260, 0). The ring shares its centre with the badge.
        const float angle = static_cast<float>(i) * 6.2832f / kSparks;
        effect._sparks.push_back(SpriteImage(sparks, "Spark" + std::to_string(i), Assets::GetSprite("kit/sparkle"),
                                             Place::Center({260 * std::cos(angle), 170 * std::sin(angle)}, {70, 70})));
    }
    congrats._effect = effect;
    Image& badge = SpriteImage(body, "Badge", nullptr, Place::Center({0, 300}, {300, 300}));
    congrats._badge = badge;
    congrats._badgeText = kit::Title(badge.GetNode(), "Place", Place::Center({0, 20}, {140, 110}), "", 90);
    // Fills the list so that place 1 is at index 0 and place 3 at index 2. The picture for the
    // other places has to follow as the last one, at index 3.
    for (int i = 1; i <= 3; ++i) {
        congrats._badges.push_back(Assets::GetSprite("tournament/badge_" + std::to_string(i)));
    }
    congrats._badges.push_back(Assets::GetSprite("tournament/badge_other"));
    Node& face = kit::Box(body, "Avatar", Place::Center({-330, 340}, {150, 150}));
    congrats._avatar = SpriteImage(face, "Face", race_art::Avatar(""), Place::Fill(10));
    SpriteImage(face, "Ring", Assets::GetSprite("avatars/ring"), Place::Fill());
    LiveBody(body, "Text", Place::Center({0, 60}, {800, 120}), "tournament.congrats.text", 42);
    Node& prizes = kit::Box(body, "Prizes", Place::Center({0, -140}, {800, 180}));
    congrats._prizes = PrizeRow(prizes, 170, 20);
    TournamentCongratulationWindow* shown = &congrats;
    Button& ok = LiveButton(body, "Ok", kit::Tone::Green, Place::Bottom(20, {420, 130}), "tournament.ok");
    // Place::Bottom centres the button, so it is moved afterwards to make room for two. Ok then
    // covers -360 to 60 and Share covers 90 to 390, with 30 between them.
    ok.GetNode().SetAnchoredPosition({-150, 20});
    ok.AddListener(ok, [shown] { shown->Ok(); });
    Button& share =
        LiveButton(body, "Share", kit::Tone::Blue, Place::Bottom(20, {300, 130}), "tournament.share.button", 56);
    share.GetNode().SetAnchoredPosition({240, 20});
    share.AddListener(share, [] { Analyst::LogEvent("tournament_share"); });
    // Closing without the prize would leave it pending; the close takes it as Ok does.
    window.close->RemoveAllListeners();
    // Added after the removal, which would otherwise drop this listener too. The kit's own close
    // action is gone by now, so hiding the window is up to Ok.
    window.close->AddListener(*window.close, [shown] { shown->Ok(); });
}

void BuildConsolation(Node& windows, Node& logic) {
    auto window = kit::PopupWindow(windows, "ConsolationPrizeWindow", kCategory, {900, 1000},
                                   MUtil::Tr("tournament.consolation.title"));
    Live(*window.title, "tournament.consolation.title");
    auto& consolation = logic.Add<TournamentConsolationPrizeWindow>();
    consolation._element = *window.element;
    Node& body = *window.body;
    SpriteImage(body, "Chest", Assets::GetSprite("chests/Chest_wood"), Place::Center({0, 230}, {260, 220}));
    LiveBody(body, "Text", Place::Center({0, 20}, {760, 180}), "tournament.consolation.text", 40);
    // The prize: its first item's picture beside its count.
    Node& prize = kit::Plaque(body, "PrizeBack", Place::Center({0, -130}, {640, 90}), true);
    consolation._prizeIcon = SpriteImage(prize, "Icon", nullptr, Place::Center({-90, 0}, {76, 76}));
    consolation._prize = kit::Title(prize, "Prize", Place::Center({50, 0}, {300, 70}), "", 44);
    TournamentConsolationPrizeWindow* shown = &consolation;
    Button& collect =
        LiveButton(body, "Collect", kit::Tone::Green, Place::Bottom(20, {460, 130}), "tournament.collect");
    collect.AddListener(collect, [shown] { shown->Collect(); });
    // Closing counts as collecting here too, so the prize is taken whichever button the player
    // uses. The removal has to come before the new listener is added.
    window.close->RemoveAllListeners();
    window.close->AddListener(*window.close, [shown] { shown->Collect(); });
}

}  // namespace

void BuildTournamentSlotParts(Node& slotPage) {
    // The hooks are set before any component is added, so they are in place when the first one
    // needs them. They are static, so building the page again replaces them.
    TournamentManager::LoadBundle = LoadBundle;
    // The reels wait while the step bar fills or claims, and while a reached step is still unpaid.
    SlotMachineController::SpinHeld = [] {
        return TournamentAnimateProgressBar::IsBarVisible.Get() || TournamentAnimateProgressBar::Blocked.Get() ||
               TournamentManager::StopsSpin();
    };
    // The title is itself a localized text, which passes through this same replacement: a call from inside it
    // gives nothing instead of going round for ever.
    ProfileService::TournamentTitle = [] {
        static bool inside = false;
        if (inside) return std::string();
        inside = true;
        // The outer call sets the flag, Title() localizes its text, and the replacement inside
        // that text comes back here and gets an empty string. The flag is cleared once the title
        // is ready, so the next call from outside gets the full title again.
        std::string title = tournament_view::Title();
        inside = false;
        return title;
    };
    FillRuleArt();
    BuildInactiveWidget(slotPage);
    // Has to come before BuildCoin, which needs this icon as its target.
    Node& icon = BuildWidget(slotPage);
    BuildStepBar(slotPage);
    BuildCoin(slotPage, icon);
}

void BuildTournamentWindows(Node& canvas) {
    // The components live on this node, apart from the window nodes. A window can thus be switched
    // off while its component stays on and can still open it.
    Node& logic = kit::Box(canvas, "TournamentLogic", Place::Fill());
    Node& windows = kit::Box(canvas, "TournamentWindows", Place::Fill());
    BuildStartWindow(windows, logic);
    BuildRatingWindow(windows, logic);
    BuildCongratulation(windows, logic);
    BuildConsolation(windows, logic);
}

}  // namespace sr::scenes
