#include "scenes/ship/home_ship_scene.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/log.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "engine/animation/particles.h"
#include "engine/animation/tween.h"
#include "engine/assets/assets.h"
#include "engine/engine.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/shrink_fit.h"
#include "scenes/meta/meta_kit.h"
#include "scenes/ship/engine_wheel_rotate.h"
#include "scenes/ship/interactive_cabin_triggers.h"
#include "scenes/ship/ship_npc.h"
#include "scenes/ship/ship_rooms_view.h"
#include "scenes/ship/ship_ui.h"
#include "scenes/ship/upgrade_cards_view.h"
#include "session/game_manager.h"
#include "ship/ship_manager.h"
#include "tutorial/tutorial_targets.h"

namespace sr {

namespace {

using kit::Place;

constexpr Color kSkyTop = Color::Hex(0x5cc4f5);
struct Cloud {
    float x, y;
    Vec2 size;
};
constexpr Cloud kClouds[] = {{-330, -150, {260, 122}}, {300, -260, {200, 94}}, {60, -60, {150, 70}}};
constexpr float kCloudDrift = 90;
constexpr Seconds kCloudTime{14};
constexpr Color kSea = Color::Hex(0x1f74bb);
constexpr Vec2 kCardSize{166, 300};
constexpr float kCardStep = 172;
constexpr int kCards = 6;
constexpr float kPanelHeight = 360;
// The middle of the rooms stands this high over the page's bottom: a taller window adds sky over the ship, not sea
// under it.
constexpr float kShipRise = 1125;
constexpr float kSeaHeight = 665;
constexpr Vec2 kTabSize{250, 100};
constexpr Color kViewChangeShade = Color::Hex(0x0d1430, 0.35f);
constexpr Seconds kViewChangeFade{0.1};
constexpr Seconds kViewChangeHold{0.05};
constexpr float kEngineZoom = 1.3f;
// The header over the page's top; the name plate hangs just under it.
constexpr float kHeaderHeight = 170;
constexpr float kNamePlateTop = 176;
constexpr Vec2 kNamePlateSize{700, 130};
constexpr Seconds kPlateFade{0.25};
constexpr float kPanelSlide = 420;
constexpr Seconds kPanelIn{0.3};
constexpr Seconds kPanelOut{0.2};
constexpr Color kHold = Color::Hex(0x1b2440);
constexpr float kWheelSpeed = -60;  // degrees a second, clockwise: a turn in six seconds

// Centred `y` over the page's bottom.
Place OverBottom(float y, Vec2 size) {
    return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, y}, size};
}

// A picture from any atlas, by address.
Image& ShipPicture(Node& parent, std::string name, const std::string& address, const Place& place) {
    return kit::AtlasPicture(parent, std::move(name), address, place);
}

// --- The cards -------------------------------------------------------------------------------------------------

UpgradeCard& BuildCard(Node& row, int number, float x) {
    Node& node = kit::Box(row, "Building" + std::to_string(number), Place::Center({x, 0}, kCardSize));
    ConnectRectToTutorial::Connect(node, "Building" + std::to_string(number));
    if (number == 1) TutorialTargets::Register("BuildingSpace", node);
    Image& background = kit::Picture(node, "Background", "plaque_cream", Place::Fill());
    background.raycastTarget = true;
    auto& button = node.Add<Button>();
    button.target = background;
    auto& card = node.Add<UpgradeCard>();
    card._gradeButton = button;
    card._background = background;

    Node& stars = kit::Box(node, "Stars", Place::Top(-10, {150, 32}));
    for (int i = 0; i < UpgradeCard::kStars; ++i) {
        Image& star = kit::Picture(stars, "Star" + std::to_string(i + 1), "icon_star",
                                   Place::Center({-60 + 30.0f * float(i), 0}, {30, 31}));
        star.raycastTarget = false;
        card._upgradeStars.push_back(star);
    }
    Node& picture = kit::Box(node, "NextItem", Place::Center({0, 10}, {148, 148}));
    auto& image = picture.Add<Image>();
    image.raycastTarget = false;
    image.preserveAspect = true;
    card._nextItemImage = image;

    Image& tape = ShipPicture(node, "FixTape", "ship_ui/fix_tape", Place::Center({-34, -30}, {84, 74}));
    card._fixTape = tape.GetNode();

    Node& plaque = kit::Box(node, "Price" + std::to_string(number), Place::Bottom(12, {150, 70}));
    kit::Picture(plaque, "Plate", "button_green", Place::Fill()).raycastTarget = false;
    Image& coin = kit::Picture(plaque, "Coin", "icon_coin", Place::Center({-50, 2}, {44, 44}));
    coin.raycastTarget = false;
    card._priceIcon = coin;
    Label& price = kit::Title(plaque, "PriceText", Place::Center({18, 2}, {96, 56}), "", 40);
    price.raycastTarget = false;
    card._priceText = price;
    card._pricePlaque = plaque;

    Image& check = ShipPicture(node, "Complete", "ship_ui/check", Place::Bottom(14, {70, 70}));
    card._completeCheck = check.GetNode();

    Image& lock = ShipPicture(node, "Lock", "ship_ui/lock", Place::Bottom(14, {60, 70}));
    card._lock = lock.GetNode();

    Label& free = kit::Title(node, "FreeUpgrades", Place::Bottom(18, {140, 60}), "", 44);
    free.raycastTarget = false;
    card._freeUpgradeText = free;

    Image& border = kit::Picture(node, "WallBorder", "plaque_dark", Place::Fill(-6));
    border.raycastTarget = false;
    border.color = Color::Hex(0xf2a01a, 0.55f);
    border.GetNode().SetAsFirstSibling();
    card._border = border.GetNode();

    card._notif = kit::Badge(node, "Notif", Place::TopRight({-14, -14}, {44, 44}));

    // Over a locked card: from which cabin on its level opens.
    Image& bubble = kit::Picture(node, "PopUpLocked", "plaque_dark", Place::Center({0, 72}, {156, 96}));
    card._popUpLocked = bubble.GetNode();
    card._popUpLockedText = kit::Body(bubble.GetNode(), "Text", Place::Fill(10), "", 26);
    card._popUpLockedText->color = kit::colors::kCream;
    bubble.GetNode().SetActive(false);
    return card;
}

// A tab of the rooms/engine switch, with the gold marker it wears while selected.
Node& BuildTab(Node& page, std::string name, float x, std::string text, Button*& button) {
    button = &kit::TextButton(page, std::move(name), kit::Tone::Grey,
                              Place::Bottom(kPanelHeight + 36, {kTabSize.x, kTabSize.y}), std::move(text), 44);
    Node& node = button->GetNode();
    node.SetAnchoredPosition({x, kPanelHeight + 36});
    Image& selected = kit::Picture(node, "Selected", "button_gold", Place::Fill());
    // Under the tab's title, over its grey face.
    selected.GetNode().SetAsFirstSibling();
    // What waits to be built or repaired behind the tab; the navigation bar's badges count it.
    kit::Badge(node, "Badge", Place::TopRight({-8, -8}, {52, 52}), 1).SetActive(false);
    return selected.GetNode();
}

void BuildEngine(Node& area, ShipUI& ui) {
    Node& engine = kit::Box(area, "Engine", Place::Fill());
    // Inside the hull: the dark of the engine deck all round the engine room.
    kit::Fill(engine, "Hold", kHold, Place::Fill()).raycastTarget = false;
    Node& room = kit::Box(engine, "EngineRoom", OverBottom(kShipRise - 40, {720, 520}));
    room.SetScale(kEngineZoom);
    ShipPicture(room, "Backdrop", "ship_home/engine_room", Place::Fill());
    Image& body = ShipPicture(room, "Item", "ship_home/engine_1", Place::Bottom(40, {460, 400}));
    ui._engineImage = body;
    // A hit on a target's engine leaves its mark there until the attack view ends.
    Image& damage = ShipPicture(body.GetNode(), "DamagedObject", "room_common/damage", Place::Fill(60));
    damage.GetNode().SetActive(false);
    ui._engineDamage = damage.GetNode();
    Image& wheel = ShipPicture(room, "Wheel", "ship_home/engine_wheel_1", Place::Center({250, -40}, {200, 200}));
    wheel.GetNode().Add<EngineWheelRotate>()._speed = kWheelSpeed;
    ui._wheelImage = wheel;
    ui._engine = engine;
    // The engine's one attack button, shown only in the attack view of a target's built engine.
    Node& attackButtons = kit::Box(room, "AttackBtns", Place::Fill());
    Button& attack = AttackButton(attackButtons, "AttackBtn1", {150, 150});
    attack.GetNode().SetAnchoredPosition({0, 40});
    attack.AddListener(ui, [&ui] {
        if (ui.onAttack) ui.onAttack(-1);
    });
    attack.GetNode().SetActive(false);
    ui._engineAttackButton = attack.GetNode();
}

// The name plate of a view, named as the view's element: the current cabin's over the rooms, the engine's over the
// engine. The view's state shows its own plate and hides the other one.
Label& BuildNamePlate(Node& page, const char* element, bool visible) {
    Node& plate = kit::Box(page, std::string(element) + "Plate", Place::Top(-kNamePlateTop, kNamePlateSize));
    auto& ui = plate.Add<UIElement>();
    ui.name = element;
    ui.category = "Homeship";
    ui.visibleAtStart = visible;
    ui.disableWhenHidden = true;
    ui.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, kPlateFade, Seconds{0}, Ease::OutQuad}};
    ui.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, kPlateFade, Seconds{0}, Ease::InQuad}};
    Label& title = kit::Ribbon(plate, "Title", Place::Fill(), "");
    for (Image* image : plate.GetAllInChildren<Image>(true)) image->raycastTarget = false;
    return title;
}

HomeShipUpgrades& BuildCardsPanel(Node& page) {
    Node& panel = kit::Plaque(page, "Upgrades", Place::Bottom(24, {1060, kPanelHeight}), true);
    // The panel takes the touches on it, so that a tap between cards does not swipe the ship.
    if (auto* plate = panel.Get<Image>()) plate->raycastTarget = true;
    auto& upgrades = panel.Add<HomeShipUpgrades>();
    auto& element = panel.Add<UIElement>();
    element.name = "Upgrades";
    element.category = "Homeship";
    element.visibleAtStart = true;
    element.inAnimations = {{UIAnimation::Kind::Move, {0, -kPanelSlide}, 0, kPanelIn, Seconds{0}, Ease::OutBack}};
    element.outAnimations = {{UIAnimation::Kind::Move, {0, -kPanelSlide}, 0, kPanelOut, Seconds{0}, Ease::InQuad}};
    upgrades._element = element;
    ConnectNavBarToTutorial::Connect(panel, "Upgrades", TutorialTargets::NavBarType::HomeshipEvent);
    Node& row = kit::Box(panel, "Cards", Place::Center({0, 0}, {1040, kCardSize.y}));
    for (int i = 0; i < kCards; ++i) {
        upgrades._upgradeCards.push_back(BuildCard(row, i + 1, (float(i) - (kCards - 1) / 2.0f) * kCardStep));
    }
    return upgrades;
}

// --- The ship --------------------------------------------------------------------------------------------------

Node& BuildShip(Node& page) {
    Node& area = kit::Box(page, "ShipArea", Place::Fill());
    // The whole area catches the swipe; the pictures on it let it through.
    Image& catcher = kit::Fill(area, "Swipe", Color::Hex(0x000000, 0.01f), Place::Fill());
    catcher.raycastTarget = true;
    auto& view = area.Add<ShipRoomsView>();
    Node& world = kit::Box(area, "PlayerShip", OverBottom(kShipRise, {10, 10}));
    view._world = world;
    view._hullRoot = kit::Box(world, "Hull", Place::Center({0, 0}, {10, 10}));
    view._roomsRoot = kit::Box(world, "Rooms", Place::Center({0, 0}, {10, 10}));

    // Confetti and stars over the room just reached, in the ship's own colours.
    Node& happy =
        scenes::Confetti(area, "HappyParticles", OverBottom(kShipRise + 300, {10, 10}), 900, 40, 1.6f, 2.4f).GetNode();
    happy.SetActive(false);
    return area;
}

// --- The crew --------------------------------------------------------------------------------------------------

constexpr Vec2 kFigureSize{168, 280};
// The soft shadow on the floor under his feet, drawn behind him.
constexpr Vec2 kShadowSize{96, 30};
constexpr float kShadowRise = 2;
constexpr float kFigureScale = 1.0f;
constexpr Vec2 kBubbleTextSize{380, 150};
constexpr Vec2 kBubbleIconSize{120, 120};
constexpr Vec2 kBubbleBothSize{470, 150};
// His head's top over his feet and his drawn half width, narrower than the picture's box.
constexpr float kHeadHeight = kFigureSize.y * 0.97f * kFigureScale;
constexpr float kHalfWidth = 60 * kFigureScale;
// Where the bubbles may stand: under the name plate, over the grade quest's line on the sea (up to 700 over the
// page's bottom), and off the window's sides.
constexpr float kCrewSpaceTop = kNamePlateTop + kNamePlateSize.y + 10;
constexpr float kCrewSpaceBottom = 700;
constexpr float kCrewSpaceSide = 12;

ShipNpc& BuildNpc(Node& points, int member) {
    Node& node = kit::Box(points, crew::kMembers[std::size_t(member)], Place::Center({0, 0}, {10, 10}));
    auto& npc = node.Add<ShipNpc>();
    npc._art = crew::kMembers[std::size_t(member)];
    npc._shadow = kit::Picture(node, "Shadow", "shadow", Place::Center({0, kShadowRise}, kShadowSize)).GetNode();
    Node& figure = kit::Box(node, "Figure", Place::Center({0, 0}, kFigureSize));
    figure.SetPivot({0.5f, 0.03f});
    figure.SetAnchoredPosition({0, 0});
    figure.SetScale(kFigureScale);
    auto& image = figure.Add<Image>();
    image.raycastTarget = false;
    image.preserveAspect = true;
    npc._figure = image;

    // The bubble over his head, in one of three shapes; the whole bubble takes the tap.
    Node& popUp = kit::Box(node, "PopUp", Place::Center({0, kFigureSize.y * kFigureScale + 90}, kBubbleBothSize));
    Image& plate = kit::Picture(popUp, "Bubble", "plaque_cream", Place::Fill());
    plate.raycastTarget = true;
    auto& button = popUp.Add<Button>();
    button.target = plate;
    npc._bubbleButton = button;
    npc._popUp = popUp;
    npc._headHeight = kHeadHeight;
    npc._halfWidth = kHalfWidth;
    Node& textOnly = kit::Box(popUp, "TextOnly", Place::Center({0, 0}, kBubbleTextSize));
    npc._textOnly = textOnly;
    npc._textFromTextGroup = kit::Body(textOnly, "Text", Place::Fill(18), "", 30);
    Node& iconOnly = kit::Box(popUp, "IconOnly", Place::Center({0, 0}, kBubbleIconSize));
    npc._iconOnly = iconOnly;
    npc._iconFromIconGroup = kit::Picture(iconOnly, "Icon", "plaque_cream", Place::Fill(10));
    Node& both = kit::Box(popUp, "TextAndIcon", Place::Center({0, 0}, kBubbleBothSize));
    npc._textAndIcon = both;
    npc._iconFromTextAndIconGroup = kit::Picture(both, "Icon", "plaque_cream", Place::Center({-170, 0}, {100, 100}));
    npc._textFromTextAndIconGroup = kit::Body(both, "Text", Place::Center({55, 0}, {330, 130}), "", 30);
    for (Image* image : {npc._iconFromIconGroup.TryGet(), npc._iconFromTextAndIconGroup.TryGet()}) {
        image->preserveAspect = true;
    }
    popUp.SetActive(false);
    return npc;
}

void BuildCrew(Node& page, Node& area, ShipRoomsView& rooms) {
    const Place spacePlace{{0, 0},
                           {1, 1},
                           {0.5f, 0.5f},
                           {0, (kCrewSpaceBottom - kCrewSpaceTop) / 2},
                           {-2 * kCrewSpaceSide, -(kCrewSpaceBottom + kCrewSpaceTop)}};
    Ref<Node> space = kit::Box(page, "CrewSpace", spacePlace);
    auto& controller = area.Add<ShipNpcController>();
    controller._ship = rooms;
    controller._conditions = area.Add<InteractiveCabinTriggers>();
    controller._triggersData = crew::RandomPhrases();
    controller._createNpc = [space](Node& points, int member) -> ShipNpc& {
        ShipNpc& npc = BuildNpc(points, member);
        npc._bubbleSpace = space;
        return npc;
    };
    controller._icon = [](const std::string& name) { return Assets::GetSprite("ship_ui/bubble_" + name); };
}

void BuildBackdrop(Node& page) {
    kit::Fill(page, "Sky", kSkyTop, Place::Fill()).raycastTarget = false;
    // Clouds drift slowly across the sky and come round again.
    for (const Cloud& cloud : kClouds) {
        Image& image = ShipPicture(page, "Cloud", "ship_ui/cloud", Place::Top(cloud.y, cloud.size));
        Node& node = image.GetNode();
        node.SetAnchoredPosition({cloud.x, cloud.y});
        Animate(node).MoveBy({kCloudDrift, 0}, kCloudTime).MoveBy({-kCloudDrift, 0}, kCloudTime).Loop();
    }
    kit::Fill(page, "Sea", kSea, Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kSeaHeight}}).raycastTarget = false;
}

// A brief shade over the ship as the view turns between the rooms and the engine; the tutorial waits for it.
void BuildViewChange(Node& area) {
    Node& curtain = kit::Box(area, "ChangeEnginePanel", Place::Fill());
    curtain.Add<Canvas>();
    kit::Fill(curtain, "Shade", kViewChangeShade, Place::Fill()).raycastTarget = false;
    auto& element = curtain.Add<UIElement>();
    element.name = "ChangeEnginePanel";
    element.category = "Homeship";
    element.disableWhenHidden = true;
    element.autoHide = kViewChangeHold;
    element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, kViewChangeFade, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, kViewChangeFade * 2, Seconds{0}, Ease::InQuad}};
}

}  // namespace

void BuildHomeShipPage(Node& page, float barHeight) {
    auto& fit = page.Add<kit::ShrinkFit>();
    fit.barHeight = barHeight;
    fit.headerHeight = kHeaderHeight;
    BuildBackdrop(page);
    Node& area = BuildShip(page);
    HomeShipUpgrades& upgrades = BuildCardsPanel(page);
    auto& ui = page.Add<ShipUI>();
    ui._ship = area.Find("PlayerShip");
    ui._rooms = area.Get<ShipRoomsView>();
    ui._upgrades = upgrades;
    ui._happyParticles = area.Find("HappyParticles");
    BuildCrew(page, area, *ui._rooms);
    BuildEngine(area, ui);
    BuildViewChange(area);
    // The plates step aside with the page's controls while a raid shows a target's ship, whose view has no name.
    Node& plates = kit::Box(page, "NamePlates", Place::Fill());
    ui._roomName = BuildNamePlate(plates, "Rooms", true);
    BuildNamePlate(plates, "Engine", false).SetText(MUtil::Tr("Ship.EngineRoom"));
    Button* rooms = nullptr;
    Button* engine = nullptr;
    ui._roomsButtonSelected = BuildTab(page, "SwitchRooms", -380, MUtil::Tr("Ship.Rooms"), rooms);
    ui._engineButtonSelected = BuildTab(page, "SwitchEngine", -120, MUtil::Tr("Ship.Engine"), engine);
    ConnectRectToTutorial::Connect(engine->GetNode(), "SwitchEngine");
    TutorialTargets::Register("SwitchEngineSpace", engine->GetNode());
    ConnectNavBarToTutorial::Connect(engine->GetNode(), "Engine", TutorialTargets::NavBarType::Sailrace);
    ConnectNavBarToTutorial::Connect(rooms->GetNode(), "Rooms", TutorialTargets::NavBarType::Sailrace);
    ui._pageControls = {upgrades.GetNode(), rooms->GetNode(), engine->GetNode(), plates};
    rooms->AddListener(ui, [&ui] { ui.EnterState(HomeshipState::Rooms); });
    engine->AddListener(ui, [&ui] { ui.EnterState(HomeshipState::Engine); });
}

namespace {

void BuildHomeShip(Scene& scene) {
    Node& canvas = scene.AddRoot("Canvas");
    canvas.SetAnchors({0, 0}, {1, 1});
    canvas.SetSizeDelta({0, 0});
    BuildHomeShipPage(kit::Box(canvas, "Ship", Place::Fill()));
}

const SceneRegistration kHomeShip{"HomeShip", BuildHomeShip};

}  // namespace

}  // namespace sr
