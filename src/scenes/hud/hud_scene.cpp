#include "scenes/hud/hud_scene.h"

#include "engine/assets/assets.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "scenes/hud/hud_art.h"
#include "scenes/kit/kit.h"
#include "scenes/race/race_view.h"
#include "scenes/ship/ship_ui.h"
#include "session/ui_avatar_fb.h"
#include "slot/raids/event_controller.h"
#include "tutorial/tutorial_targets.h"
#include "ui/hud/control_vfx_position.h"
#include "ui/hud/ui_header_pop_ups.h"
#include "ui/hud/ui_player_data.h"
#include "ui/hud/ui_text_grossing.h"
#include "ui/social/personalization.h"
#include "ui/widgets/layout_widgets.h"

namespace sr::scenes {

using kit::Place;

namespace {

constexpr float kBarHeight = 170;
constexpr float kPillHeight = 76;
constexpr float kRowY = -72;  // centre line of the pills below the canvas top
constexpr float kNumberSize = 46;
constexpr Seconds kSlide{0.25};
constexpr Seconds kEventEndDelay{0.5};
constexpr int kCoinTurnFrames = 20;  // a whole turn of the coin in about a third of a second

Node& Pill(Node& parent, std::string name, float left, float width) {
    return HudPicture(parent, std::move(name), "pill", Place::TopLeft({left + width / 2, kRowY}, {width, kPillHeight}))
        .GetNode();
}

Label& Number(Node& pill, std::string name, float left, float width) {
    Label& label =
        kit::Title(pill, std::move(name), {{0, 0}, {0, 1}, {0, 0.5f}, {left, 2}, {width, -10}}, "0", kNumberSize);
    return label;
}

constexpr float kRaceRowY = -350;  // the race numbers float over the open water of the lanes
constexpr float kChipDrop = -46;   // the wind and storm chips hang under the distance
constexpr float kRowLeft = 170;    // the row of pills between the avatar and the menu
constexpr float kRowRight = 982;
constexpr float kFuelWidth = 190;
constexpr float kRowGapSmall = 10;
constexpr float kPip = 58;
constexpr float kDistanceFillSpeed = 12;  // the bar closes a sixth of its gap each fixed step
constexpr int kPopUpOrder = 40;           // over the windows
constexpr int kStarOrder = 11;
constexpr float kStarPopUpDrop =
    120;  // below the star counter's centre            // over the pages and the bar, under the windows

Node& RacePill(Node& parent, std::string name, float left, float width, float y = kRaceRowY) {
    return HudPicture(parent, std::move(name), "pill", Place::TopLeft({left + width / 2, y}, {width, kPillHeight}))
        .GetNode();
}

/// A pill of the HUD's row, which the row's layout places.
Node& RowPill(Node& row, std::string name, float width) {
    return HudPicture(row, std::move(name), "pill", Place::Center({0, 0}, {width, kPillHeight})).GetNode();
}

/// Four pips under `pill` from `x`, the fourth in a slot of its own that shows only with a subscription.
std::vector<Node*> Pips(Node& pill, std::string_view icon, float x, float step, float size = kPip) {
    std::vector<Node*> pips;
    for (int i = 0; i < 4; ++i) {
        const Vec2 at{x + step * static_cast<float>(i), 0};
        Node& slot = kit::Box(pill, "Slot" + std::to_string(i), Place::Center(at, {size, size}));
        kit::Picture(slot, "Empty", icon, Place::Fill()).GetNode().SetAlpha(0.25f);
        pips.push_back(&kit::Picture(slot, "Pip", icon, Place::Fill()).GetNode());
    }
    return pips;
}

/// A small chip with a sea event's picture and its configured value.
Label& Chip(Node& parent, std::string name, std::string_view picture, float left) {
    Node& chip = HudPicture(parent, std::move(name), "pill",
                            {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {left + 75, kChipDrop}, {150, 64}})
                     .GetNode();
    Image& icon = kit::Picture(chip, "Icon", "glow", Place::Center({-40, 0}, {54, 54}));
    icon.SetSprite(Assets::GetSprite("race/" + std::string(picture)));
    icon.preserveAspect = true;
    return Number(chip, "Value", 64, 76);
}

// The fuel of a race, in the row of the HUD: its barrel, three pips and a fourth in place of the plus.
void BuildFuel(Node& row, UIPlayerData& hud) {
    Node& fuel = RowPill(row, "Fuel", kFuelWidth);
    hud._fuelObject = &fuel;
    const Place barrel = Place::Center({-70, 4}, {46, 52});
    hud._defaultFuelIcon = &kit::Picture(fuel, "Barrel", "icon_barrel", barrel).GetNode();
    Image& empty = kit::Picture(fuel, "EmptyBarrel", "icon_barrel", barrel);
    empty.color = Color::Hex(0x7d8497);
    hud._emptyFuelIcon = &empty.GetNode();
    hud._emptyFuelIcon->SetActive(false);
    hud._fuels = Pips(fuel, "icon_barrel", -28, 34, 40);
    Button& fuelPlus = HudButton(fuel, "FuelPlus", "button_plus", Place::Center({68, 2}, {50, 56}));
    fuelPlus.AddListener(fuelPlus, [] { UIElements::Current().Show("Energy", "Shop"); });
    hud._fuelPlus = &fuelPlus.GetNode();
}

// On the race page: the speed with its dial, needle and boost or crash marker, the distance with its bar, and the
// wind and storm of the sea, over the open water of the lanes.
void BuildRaceStats(Node& page, UIPlayerData& hud) {
    Node& layer = kit::Box(page, "RaceStats", Place::Fill());
    Node& speed = RacePill(layer, "Speed", 40, 380);
    hud._speedObject = &speed;
    Image& dial = kit::Picture(speed, "Dial", "glow", Place::Center({-150, 4}, {84, 84}));
    dial.SetSprite(Assets::GetSprite("race/dial"));
    dial.preserveAspect = true;
    Image& needle = kit::Picture(dial.GetNode(), "Needle", "glow", Place::Fill(10));
    needle.SetSprite(Assets::GetSprite("race/needle"));
    needle.preserveAspect = true;
    hud._speedArrow = &needle.GetNode();
    hud._speed = &Number(speed, "SpeedText", 90, 210);
    hud._speed->SetShrinkToFit(true);
    hud._boostIcon = &kit::Picture(speed, "Boost", "glow", Place::Center({150, 0}, {60, 60})).GetNode();
    hud._boostIcon->Get<Image>()->SetSprite(Assets::GetSprite("race/boost"));
    hud._crashIcon = &kit::Picture(speed, "Crash", "glow", Place::Center({150, 0}, {60, 60})).GetNode();
    hud._crashIcon->Get<Image>()->SetSprite(Assets::GetSprite("race/crash"));
    hud._boostVFX = &kit::Picture(speed, "BoostGlow", "glow", Place::Center({-150, 4}, {120, 120})).GetNode();
    Image& smoke = kit::Picture(speed, "CrashSmoke", "glow", Place::Center({-122, 40}, {64, 64}));
    smoke.SetSprite(Assets::GetSprite("race/smoke"));
    smoke.preserveAspect = true;
    hud._crashVFX = &smoke.GetNode();
    for (Node* marker : {hud._boostIcon, hud._crashIcon, hud._boostVFX, hud._crashVFX}) marker->SetActive(false);
    hud._boostVFX->SetAsFirstSibling();

    Node& distance = RacePill(layer, "Distance", 440, 600);
    hud._distanceObject = &distance;
    Image& flag = kit::Picture(distance, "Flag", "glow", Place::Center({-262, 4}, {64, 64}));
    flag.SetSprite(Assets::GetSprite("race/flag"));
    flag.preserveAspect = true;
    kit::Bar bar = kit::ProgressBar(distance, "Bar", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {40, 0}, {-120, -24}});
    hud._distanceImg = bar.fill;
    hud._distance = bar.text;
    hud._distance->SetSize(kNumberSize * 0.8f);
    hud._distance->SetShrinkToFit(true);
    hud._distanceFillSpeed = kDistanceFillSpeed;
    hud._distanceWindText = &Chip(distance, "Wind", "wind", -190);
    hud._distanceStormText = &Chip(distance, "Storm", "splash", -30);
    for (Node* block : {hud._distanceObject, hud._speedObject}) block->SetActive(false);
}

// The star pop-up: a star with "+1" that drops from the star counter and goes by itself.
Node& StarPopUp(Node& anchor) {
    Node& popUp = kit::Box(anchor, "StarPopUp", Place::Center({0, 0}, {190, 100}));
    popUp.Add<Canvas>();
    auto& element = popUp.Add<UIElement>();
    element.name = "StarPopUp";
    element.category = "Header";
    element.disableWhenHidden = true;
    element.autoHide = Seconds{0.9};
    element.inAnimations = {{UIAnimation::Kind::Move, {0, 80}, 0, Seconds{0.3}, Seconds{0}, Ease::OutBack},
                            {UIAnimation::Kind::Fade, {}, -1, Seconds{0.2}, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Move, {0, 90}, 0, Seconds{0.3}, Seconds{0}, Ease::InQuad},
                             {UIAnimation::Kind::Fade, {}, -1, Seconds{0.3}, Seconds{0}, Ease::InQuad}};
    HudPicture(popUp, "Back", "pill", Place::Fill());
    kit::Picture(popUp, "Star", "icon_star", Place::Center({-40, 2}, {76, 78}));
    kit::Title(popUp, "Plus", Place::Center({44, 2}, {90, 80}), "+1", kNumberSize);
    return popUp;
}

// The compact header over the offers, and the pool of star pop-ups.
void BuildHeaderPopUps(Node& canvas, Node& starsPill) {
    Node& layer = kit::Box(canvas, "HeaderPopUps", Place::Fill());
    layer.Add<Canvas>().sortingOrder = kPopUpOrder;
    Node& strip = kit::Box(layer, "Strip", Place::Top(0, {1080, kBarHeight}));
    strip.Add<Canvas>();
    auto& element = strip.Add<UIElement>();
    element.name = "HeaderPopUps";
    element.category = "Header";
    element.disableWhenHidden = true;
    element.inAnimations = {{UIAnimation::Kind::Move, {0, kBarHeight}, 0, kSlide, Seconds{0}, Ease::OutBack}};
    element.outAnimations = {{UIAnimation::Kind::Move, {0, kBarHeight}, 0, kSlide, Seconds{0}, Ease::InQuad}};
    auto& header = layer.Add<UIHeaderPopUps>();
    header._header = &element;
    header._showOver = {{"", "Offers"}, {"NoMoney", "Chest"}};
    HudPicture(strip, "Bar", "bar_top", Place::Fill()).raycastTarget = true;

    Node& gold = Pill(strip, "Gold", 40, 380);
    kit::Picture(gold, "Coin", "icon_coin", Place::Center({-160, 0}, {86, 86}));
    header._money = &Number(gold, "Coins", 60, 300);
    Node& shields = Pill(strip, "Shields", 440, 226);
    header._shields = Pips(shields, "icon_shield", -80, 50);
    header._disableAtSubscription = {};
    Node& fuel = Pill(strip, "Fuel", 686, 354);
    kit::Picture(fuel, "Barrel", "icon_barrel", Place::Center({-140, 4}, {70, 76}));
    kit::Bar bar =
        kit::ProgressBar(fuel, "Bar", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {34, 0}, {-100, -26}}, kit::Tone::Green);
    header._fuelFill = bar.fill;
    header._fuelTime = bar.text;
    header._fuelTime->SetSize(kNumberSize * 0.8f);
    header._fuelTime->SetShrinkToFit(true);

    // The pop-ups hang under the star counter, wherever the row has put it.
    header.starsAnchor = &kit::Box(starsPill, "StarPopUps", Place::Center({0, -kStarPopUpDrop}, {0, 0}));
    header._starTemplate = [](Node& parent) -> Node& { return StarPopUp(parent); };
    header._starShown = &ShipUI::StarShown;
}

// The star over a built piece, which then hands over to the header's pop-up.
void BuildStarEffects(Node& canvas) {
    Node& layer = kit::Box(canvas, "StarEffects", Place::Fill());
    layer.Add<Canvas>().sortingOrder = kStarOrder;
    auto& effect = layer.Add<ControlVFXPosition>();
    effect._star = [](Node& parent) -> Node& {
        Node& star = kit::Box(parent, "Star", Place::Center({0, 0}, {110, 112}));
        kit::Picture(star, "Glow", "glow", Place::Fill(-40));
        kit::Picture(star, "Icon", "icon_star", Place::Fill());
        return star;
    };
    effect._onStarShown = [] { ShipUI::StarShown.Execute(); };
}

}  // namespace

Button& BuildHeader(Node& canvas) {
    Node& header = kit::Box(canvas, "Header", Place::Fill());
    header.Add<Canvas>().sortingOrder = 10;
    auto& element = header.Add<UIElement>();
    element.name = "Header";
    element.category = "Main";
    element.visibleAtStart = true;
    element.inAnimations = {{UIAnimation::Kind::Move, {0, kBarHeight}, 0, kSlide, Seconds{0}, Ease::OutBack}};
    element.outAnimations = {{UIAnimation::Kind::Move, {0, kBarHeight}, 0, kSlide, Seconds{0}, Ease::InQuad}};

    Node& bar = HudPicture(header, "Bar", "bar_top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {40, kBarHeight}}).GetNode();
    bar.Get<Image>()->raycastTarget = true;  // taps on the bar do not reach the page below
    auto& hud = header.Add<UIPlayerData>();

    // The player's own avatar with its default or VIP border; a tap opens the avatar and name window, and the badge
    // counts the avatars won and not yet looked at.
    Node& avatar = kit::Box(header, "Avatar", Place::TopLeft({90, -84}, {150, 150}));
    auto& open = avatar.Add<Button>();
    open.AddListener(open, [] { UIElements::Current().Show("Personalization", "Main"); });
    ConnectRectToTutorial::Connect(avatar, "AskNameFirstStep");
    TutorialTargets::Register("AskNameFirstStepSpace", avatar);
    hud._defaultBorder = &HudPicture(avatar, "Default", "avatar_default", Place::Fill()).GetNode();
    hud._vipBorder = &HudPicture(avatar, "Vip", "avatar_vip", Place::Fill()).GetNode();
    hud._vipBorder->SetActive(false);
    Image& face = kit::Picture(avatar, "Face", "glow", Place::Fill(18));
    face.SetSprite(Assets::GetSprite("avatars/default"));
    face.preserveAspect = true;
    face.raycastTarget = true;  // the face takes the tap for its avatar
    auto& own = avatar.Add<UIAvatarFB>();
    own._img = &face;
    own._defaultImage = face.sprite;
    hud._avatar = &own;
    Node& badge = kit::Badge(avatar, "NewAvatars", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-12, -12}, {58, 58}}, 1);
    auto& notify = badge.Add<PersonalizationNotify>();
    notify._root = &badge;
    notify._counter = badge.FindChild("Count")->Get<Label>();

    // The row of pills: coins, stars, the fuel of a race and the shields, packed so that none leaves a hole.
    Node& row =
        kit::Box(header, "Row", {{0, 1}, {0, 1}, {0, 0.5f}, {kRowLeft, kRowY}, {kRowRight - kRowLeft, kPillHeight}});
    auto& layout = row.Add<LayoutGroup>();
    layout.axis = LayoutGroup::Axis::Horizontal;
    layout.spacing = kRowGapSmall;
    layout.childAlignment = {0.5f, 0.5f};

    // Coins: a counting number that swells as it rises, and the plus that leads to the shop.
    Node& gold = RowPill(row, "Gold", 300);
    hud._goldObject = &gold;
    Image& coin = kit::Picture(gold, "Coin", "icon_coin", Place::Center({-112, 0}, {70, 70}));
    auto& turn = coin.GetNode().Add<SpriteAnimation>();
    turn._framesPerSec = kCoinTurnFrames;
    turn._loop = false;
    turn._startOnEnable = false;
    for (const char* frame : {"front", "tilt", "edge", "back", "edge", "tilt", "front"})
        turn._sprites.push_back(Assets::GetSprite(std::string("hud/coin_turn_") + frame));
    hud._coinTurn = &turn;
    Label& coins = Number(gold, "Coins", 76, 150);
    coins.SetShrinkToFit(true);
    auto& counter = coins.GetNode().Add<UITextGrossing>();
    counter.text = &coins;
    hud._money = &counter;
    hud._moneyBump = &coins.GetNode();
    HudButton(gold, "CoinsPlus", "button_plus", Place::Center({112, 2}, {60, 66}));

    // Stars.
    Node& stars = RowPill(row, "Stars", 126);
    hud._starsObject = &stars;
    kit::Picture(stars, "Star", "icon_star", Place::Center({-30, 2}, {64, 66}));
    hud._starsCount = &Number(stars, "StarsCount", 62, 56);
    hud._starsCount->SetShrinkToFit(true);

    BuildFuel(row, hud);

    // Shield pips: three, and a fourth whose slot shows only with a subscription, in place of the plus.
    Node& shieldsPill = RowPill(row, "Shields", 166);
    hud._shieldObject = &shieldsPill;
    hud._shields = Pips(shieldsPill, "icon_shield", -58, 38, 44);
    Button& shieldsPlus = HudButton(shieldsPill, "ShieldsPlus", "button_plus", Place::Center({56, 2}, {50, 56}));
    shieldsPlus.AddListener(shieldsPlus, [] { UIElements::Current().Show("Energy", "Shop"); });
    hud._shieldsPlus = &shieldsPlus.GetNode();

    // With the race view, under the race page's own windows.
    Node* raceView = canvas.Find("Pages/Sailrace/Race");
    BuildRaceStats(raceView ? *raceView : header, hud);
    BuildHeaderPopUps(canvas, stars);
    BuildStarEffects(canvas);
    // A race event's card has played: the needle and the numbers catch up.
    EventController::IsEventNow.SubscribeChanges(hud, [&hud](bool running) {
        if (!running) hud.InvokeEventEnd(kEventEndDelay);
    });
    PlayerShipStats::OwnLaneShown = [] {
        return RaceController::Instance != nullptr && RaceController::Instance->PlayerRaceItem() != nullptr;
    };
    return HudButton(header, "Menu", "button_menu", Place::TopLeft({1030, -78}, {88, 88}));
}

}  // namespace sr::scenes
