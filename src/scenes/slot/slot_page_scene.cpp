/*
 * Builds the slot machine page: backdrop, cabinet with three reels, energy bar, bet and spin
 * buttons, the no-energy window, and the banners and raid parts that other builders add. It
 * creates nodes and fills the refs of the controllers, which then run the game. Energy gains pass
 * through events: a "+N" flight appearing calls the machine, whose animator clip then reports the
 * moment at which the number changes. Later siblings draw over earlier ones, so the order of
 * building is also the order of layers. The page is built both as a scene of its own and through
 * BuildSlotPage on a node given by the caller.
 */
#include "scenes/slot/slot_page_scene.h"

#include <string>

#include "config/m_util.h"
#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/audio/sound_player.h"
#include "engine/engine.h"
#include "engine/scene/drawable.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/side_column.h"
#include "scenes/main/live_text.h"
#include "scenes/raid/raid_scenes.h"
#include "scenes/slot/slot_banners.h"
#include "slot/bet_controller.h"
#include "slot/button_controller.h"
#include "slot/skip_energy_offer.h"
#include "slot/slot_machine_controller.h"
#include "slot/slot_machine_item.h"
#include "slot/slotmachine_animation_event_reciever.h"
#include "slot/ui_slot_machine_result.h"
#include "tutorial/tutorial_targets.h"

namespace sr {

namespace {

using kit::Place;

// The machine on the canvas.
constexpr Vec2 kCabinetSize{960, 960};
constexpr float kCabinetTop = -250;
// Scales the frame, the reel gap and the reel windows together, but not the symbols. At 1.15 the
// frame is 874 by 644 and a reel window about 244 by 520, which shows three symbols at a spacing
// of 172. Another scale changes how much of the strip can be seen.
constexpr float kFrameScale = 1.15f;
constexpr Vec2 kFrameSize{760 * kFrameScale, 560 * kFrameScale};
constexpr float kReelGap = 230 * kFrameScale;
constexpr Vec2 kReelWindow{212 * kFrameScale, 452 * kFrameScale};
constexpr float kSymbolSpacing = 172;
constexpr Vec2 kSymbolSize{170, 170};
constexpr int kStripLength = 9;

// The higher-bet hint, above and right of the bet button.
constexpr float kHigherBetBottom = 736;
// The hint is 300 wide around this x, so it covers 222 to 522 from the page's middle. Its bottom
// at 736 is 6 units above the top of the bet button, which ends at 730.
constexpr float kHigherBetX = 372;
constexpr Vec2 kHigherBetSize{300, 118};
constexpr Vec2 kEnergyLineSize{520, 60};
// With a width of 520 the line covers -320 to 200, which leaves 22 units before the higher-bet
// hint begins at 222. Moving or widening either one has to keep that gap.
constexpr float kEnergyLineX = -60;
// The bar swells and glows as the "+N" of energy flies in; the number changes at the height of the glow.
constexpr float kBarSwell = 1.08f;
// Swell() puts its peak at 0.4 of the length, here 0.28 s, and the event that changes the number
// comes just after it, at 0.3 s. If the clip's length changes, the event time has to be moved
// along by hand.
constexpr float kBarClip = 0.7f;
constexpr float kBarPeak = 0.3f;
constexpr float kLineSwell = 1.25f;
constexpr float kLineClip = 0.5f;

constexpr Color kSky = Color::Hex(0x8fd3f4);
constexpr Color kSea = Color::Hex(0x2b8fcf);
constexpr Color kDeck = Color::Hex(0xb57a43);
constexpr Color kDeckEdge = Color::Hex(0x8a5628);
// The backdrop reaches this far past the page's edges: a page shrunk to fit a wide window still fills it.
constexpr float kBleed = 1200;
// The deck's boards, a seam every so far from its edge down past the page's foot.
constexpr Color kDeckSeam = Color::Hex(0x8a5628, 0.55f);
constexpr float kDeckBoard = 92;
constexpr int kDeckSeams = 12;
// What a tall window shows over the page and under it: the sun and gulls in the sky band, and a rope coil and a
// life ring on the deck at the sides of the spin button. Offsets are from the page's top and foot; the deck's
// props stand low enough to stay wholly behind the bottom bar where the page reaches down to it.
struct Prop {
    const char* name;
    const char* sprite;
    Vec2 offset;
    Vec2 size;
    bool bobs = false;  // a gull rides the wind up and down
};
constexpr Prop kSkyProps[] = {{"Sun", "sky_sun", {330, 250}, {260, 260}},
                              {"GullLeft", "sky_gull", {-300, 150}, {110, 55}, true},
                              {"GullRight", "sky_gull", {-180, 200}, {80, 40}, true}};
constexpr Prop kDeckProps[] = {{"Rope", "deck_rope", {-400, 20}, {230, 136}},
                               {"LifeRing", "deck_buoy", {420, 20}, {170, 170}}};
struct Cloud {
    Vec2 offset;
    Vec2 size;
};
constexpr Cloud kClouds[] = {{{-120, 230}, {300, 140}}, {{180, 120}, {220, 104}}, {{-420, 40}, {200, 94}}};
// Units a cloud moves to one side before it turns. At 16 s each way a full round takes 32 s.
constexpr float kCloudDrift = 70;
constexpr Seconds kCloudTime{16};
constexpr float kGullBob = 14;
constexpr Seconds kGullTime{2.2};

/// The symbols in strip order, from the bottom of a strip up.
const SlotType kStrip[kStripLength] = {SlotType::Coin,    SlotType::Energy,   SlotType::Shield,
                                       SlotType::Robbery, SlotType::Attack,   SlotType::Fuel,
                                       SlotType::Event,   SlotType::TourCoin, SlotType::CoinPack};

// Gives the name without the "slot/" folder and without the "_blur" ending; callers add both. A
// type that has no picture of its own gets the coin, so the result is never empty.
std::string SymbolPicture(SlotType type) {
    switch (type) {
        case SlotType::Coin: return "symbol_coin";
        case SlotType::Energy: return "symbol_energy";
        case SlotType::Shield: return "symbol_shield";
        case SlotType::Robbery: return "symbol_robbery";
        case SlotType::Attack: return "symbol_attack";
        case SlotType::Fuel: return "symbol_fuel";
        case SlotType::Event: return "symbol_event";
        case SlotType::TourCoin: return "symbol_tourcoin";
        case SlotType::CoinPack: return "symbol_coinpack";
        default: return "symbol_coin";
    }
}

// Makes one item for each entry of kStrip, in the same order, with a still picture and a blurred
// one. Coin, for example, takes "slot/symbol_coin" and "slot/symbol_coin_blur", so each symbol in
// the strip needs both sprites.
std::vector<SlotMachineItem> LoadSymbols() {
    std::vector<SlotMachineItem> items;
    for (SlotType type : kStrip) {
        const std::string picture = SymbolPicture(type);
        items.emplace_back(type, Assets::GetSprite("slot/" + picture), Assets::GetSprite("slot/" + picture + "_blur"));
    }
    return items;
}

Image& SlotPicture(Node& parent, std::string name, const std::string& sprite, const Place& place) {
    return kit::AtlasPicture(parent, std::move(name), "slot/" + sprite, place);
}

// Turns a node into a short notice that moves and fades in, hides itself after a second and is
// then switched off. The name and category are what it is shown by, so they must match those used
// by the code that shows it.
UIElement& Flight(Node& node, std::string name, std::string category) {
    node.Add<Canvas>();
    auto& element = node.Add<UIElement>();
    element.name = std::move(name);
    element.category = std::move(category);
    element.inAnimations = {{UIAnimation::Kind::Move, {0, -60}, 0, Seconds{0.4}, Seconds{0}, Ease::OutBack},
                            {UIAnimation::Kind::Fade, {}, -1, Seconds{0.2}, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Move, {0, 80}, 0, Seconds{0.5}, Seconds{0}, Ease::InQuad},
                             {UIAnimation::Kind::Fade, {}, -1, Seconds{0.5}, Seconds{0}, Ease::InQuad}};
    element.disableWhenHidden = true;
    element.autoHide = Seconds{1};
    return element;
}

// Everything is added from back to front, and the page calls this before adding anything else, so
// that the backdrop stays underneath. The fills and clouds take no raycasts, so they don't catch
// taps.
void BuildBackdrop(Node& page) {
    kit::Fill(page, "Sky", kSky, Place::Fill(-kBleed)).raycastTarget = false;
    // Anchored to both sides of the page's foot, so the width given is added to the page's own:
    // 1200 more on each side. The sea covers 560 to 1120, and the deck drawn after it hides the
    // part below 640.
    kit::Fill(page, "Sea", kSea, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 560}, {2 * kBleed, 560}}).raycastTarget = false;
    // Starts 1200 below the page's foot and is 1840 high, so its upper edge comes out at 640,
    // where the edge strip lies.
    kit::Fill(page, "Deck", kDeck, {{0, 0}, {1, 0}, {0.5f, 0}, {0, -kBleed}, {2 * kBleed, 640 + kBleed}})
        .raycastTarget = false;
    kit::Fill(page, "DeckEdge", kDeckEdge, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 640}, {2 * kBleed, 14}}).raycastTarget =
        false;
    for (int seam = 1; seam <= kDeckSeams; ++seam) {
        // Counted down from the deck's edge: the first seam is at 548, the sixth at 88, and from
        // the seventh, at -4, they lie below the page's foot. The last is at -464.
        const float y = 640 - kDeckBoard * float(seam);
        kit::Fill(page, "DeckSeam", kDeckSeam, {{0, 0}, {1, 0}, {0.5f, 0}, {0, y}, {2 * kBleed, 4}}).raycastTarget =
            false;
    }
    // Clouds drift slowly over the page's top and come round again; a tall window shows the sky above them.
    for (const Cloud& cloud : kClouds) {
        Node& node = kit::Box(page, "Cloud", Place::Top(0, cloud.size));
        auto& image = node.Add<Image>();
        image.SetSprite(Assets::GetSprite("ship_ui/cloud"));
        image.preserveAspect = true;
        image.raycastTarget = false;
        // Place::Top takes only a height, so the sideways offset is set afterwards. This comes
        // before the animation, whose moves are relative; the two moves cancel out, so the cloud
        // doesn't wander off as the loop repeats.
        node.SetAnchoredPosition(cloud.offset);
        Animate(node).MoveBy({kCloudDrift, 0}, kCloudTime).MoveBy({-kCloudDrift, 0}, kCloudTime).Loop();
    }
    for (const Prop& prop : kSkyProps) {
        Node& node = SlotPicture(page, prop.name, prop.sprite, Place::Top(0, prop.size)).GetNode();
        node.SetAnchoredPosition(prop.offset);
        if (prop.bobs) Animate(node).MoveBy({0, kGullBob}, kGullTime).MoveBy({0, -kGullBob}, kGullTime).Loop();
    }
    for (const Prop& prop : kDeckProps)
        SlotPicture(page, prop.name, prop.sprite, Place::Bottom(0, prop.size))
            .GetNode()
            .SetAnchoredPosition(prop.offset);
    // Place::Bottom has no x, so the position is set again with one, and the height 560 has to be
    // repeated there.
    kit::Picture(page, "BarrelLeft", "icon_barrel", Place::Bottom(560, {150, 190}))
        .GetNode()
        .SetAnchoredPosition({-440, 560});
    kit::Picture(page, "ChestRight", "icon_chest", Place::Bottom(560, {200, 170}))
        .GetNode()
        .SetAnchoredPosition({430, 560});
}

/// One reel: its window, nine symbols a spacing apart (the top one first), the pay line and the bottom border.
void BuildReel(Node& frame, Wheel& wheel, int index) {
    // The middle reel, index 1, is at x 0; reels 0 and 2 are one gap of 264.5 to the left and
    // right of it.
    Node& window =
        kit::Box(frame, "Reel" + std::to_string(index), Place::Center({float(index - 1) * kReelGap, 0}, kReelWindow));
    // The strip of nine symbols is 1548 high and the window about 520, so without clipping the
    // symbols would show above and below the reel.
    window.SetClipsChildren(true);
    SlotPicture(window, "Strip", "reel_strip", Place::Fill()).preserveAspect = false;
    Node& pivot = kit::Box(window, "Symbols", Place::Center({0, 0}, kSymbolSize));
    for (int i = 0; i < kStripLength; ++i) {
        // Centres the strip on the window: symbol 0 is at 688, symbol 4 at 0, right on the pay
        // line, and symbol 8 at -688. All nine start with the coin picture.
        const float y = kSymbolSpacing * float(kStripLength - 1 - i) - kSymbolSpacing * 4;
        SlotPicture(pivot, "Symbol" + std::to_string(i), "symbol_coin", Place::Center({0, y}, kSymbolSize));
    }
    // The pay line and the border are children of the window, not of the pivot, so they stay in
    // place as fixed marks when the pivot moves.
    Node& line = kit::Box(window, "PayLine", Place::Center({0, 0}, {10, 10}));
    // Half a spacing below the centre of the lowest symbol: -688 - 86 = -774, the lower end of the
    // strip in its starting position.
    Node& border = kit::Box(window, "BottomBorder", Place::Center({0, -kSymbolSpacing * 4.5f}, {10, 10}));
    SlotPicture(window, "Shade", "reel_shade", Place::Fill()).preserveAspect = false;
    wheel._pivot = pivot;
    wheel._middle = line;
    wheel._bottomBorder = border;
}

// Makes a clip that grows the node to the given scale at 40% of the length and brings it back to 1
// at the end, with the glow switched on meanwhile. The glow is found by name, so the animated node
// needs a child called that.
Clip Swell(float swell, float length, const char* glow) {
    const Curve scale = Curve::Smooth({{0, 1}, {length * 0.4f, swell}, {length, 1}});
    Clip clip;
    clip.length = length;
    clip.tracks = {{"", Channel::ScaleX, scale, {}},
                   {"", Channel::ScaleY, scale, {}},
                   {glow, Channel::Active, Curve::Lines({{0, 1}, {length * 0.95f, 1}, {length, 0}}), {}}};
    return clip;
}

// The resting state drives the same three channels as Swell(), so that going back to it restores
// scale 1 and a dark glow wherever the swell left them.
Clip Rest(const char* glow) {
    Clip clip;
    clip.loop = true;
    clip.tracks = {{"", Channel::ScaleX, Curve::Constant(1), {}},
                   {"", Channel::ScaleY, Curve::Constant(1), {}},
                   {glow, Channel::Active, Curve::Constant(0), {}}};
    return clip;
}

/// The bar's glow as energy comes in, with the moment the number changes, and the extra spins' swell.
void BuildEnergyClips(Node& bar, Node& line, SlotMachineController& machine) {
    Image& glow = kit::Picture(bar, "Glow", "glow", Place::Fill(-40));
    glow.preserveAspect = false;
    glow.raycastTarget = false;
    // The glow is added after the bar's own parts and would draw over them; as first sibling it
    // lies behind and shows only around them, 40 units out on each side.
    glow.GetNode().SetAsFirstSibling();
    glow.GetNode().SetActive(false);
    auto& barClips = bar.Add<Animator>();
    barClips.AddState("Idle", Rest("Glow"));
    Clip add = Swell(kBarSwell, kBarClip, "Glow");
    // The clip only names the moment. The subscription below picks out this name and calls the
    // receiver, which has a ref to the machine; an event under another name is ignored.
    add.events = {{kBarPeak, "EnergyUp", {}, 0}};
    barClips.AddState("EnergyAdd", std::move(add));
    barClips.AddTransition({"EnergyAdd", "Idle", {}, {}, true, true});
    machine._energyAnimator = barClips;
    auto& reciever = bar.Add<SlotmachineAnimationEventReciever>();
    reciever._slotMachineController = machine;
    SlotmachineAnimationEventReciever* heard = &reciever;
    barClips.clipEvent.Subscribe(reciever, [heard](const ClipEvent& event) {
        if (event.name == "EnergyUp") heard->EnergyUp();
    });

    Image& lineGlow = kit::Picture(line, "Glow", "glow", Place::Fill(-30));
    lineGlow.preserveAspect = false;
    lineGlow.raycastTarget = false;
    lineGlow.GetNode().SetAsFirstSibling();
    lineGlow.GetNode().SetActive(false);
    auto& lineClips = line.Add<Animator>();
    lineClips.AddState("Idle", Rest("Glow"));
    lineClips.AddState("RollAdd", Swell(kLineSwell, kLineClip, "Glow"));
    lineClips.AddTransition({"RollAdd", "Idle", {}, {}, true, true});
    machine._energyRollAnimator = lineClips;
}

void BuildEnergyBar(Node& cabinet, SlotMachineController& machine) {
    kit::Bar bar = kit::ProgressBar(cabinet, "EnergyBar", Place::Top(-720, {700, 96}));
    bar.node->SetAnchoredPosition({-20, -720});
    bar.text->SetText("0/0");
    machine._energyImg = *bar.fill;
    machine._energyText = *bar.text;
    kit::Picture(*bar.node, "Bolt", "icon_lightning", Place::Center({-360, 6}, {110, 140})).raycastTarget = false;
    Button& plus = kit::TextButton(cabinet, "EnergyPlus", kit::Tone::Green, Place::Top(-723, {96, 96}), "+", 72);
    // The bar is 700 wide around -20 and ends at 330; the plus button is 96 wide around 385 and
    // starts at 337, which leaves 7 units between them.
    plus.GetNode().SetAnchoredPosition({385, -723});
    machine._plus = plus.GetNode();
    machine._energyPlus = plus.GetNode();
    plus.AddListener(plus, [] { UIElements::Current().Show("Energy", "Shop"); });

    // The line ends before the higher-bet words that may show at its right.
    Node& line = kit::Box(cabinet, "EnergyLine", Place::Top(-840, kEnergyLineSize));
    line.SetAnchoredPosition({kEnergyLineX, -840});
    auto& extra = line.Add<UIExtraSpins>();
    extra._value = kit::Title(line, "Text", Place::Fill(), "", 40);

    Node& flights = kit::Box(cabinet, "EnergyFlights", Place::Top(-640, {400, 100}));
    machine._energyAnimationsParent = flights;
    Node& added = kit::Box(flights, "BarEnergy", Place::Center({-120, 0}, {220, 90}));
    UIElement& addedFlight = Flight(added, "BarEnergy", "SlotMachine");
    machine._addedEnergyText = kit::Title(added, "Text", Place::Fill(), "", 64);
    Node& rolls = kit::Box(flights, "BarRollEnergy", Place::Center({140, 0}, {220, 90}));
    UIElement& rollsFlight = Flight(rolls, "BarRollEnergy", "SlotMachine");
    Label& rollsText = kit::Title(rolls, "Text", Place::Fill(), "", 64);
    rollsText.color = Color::Hex(0xffd447);
    machine._addedRerollsText = rollsText;
    BuildEnergyClips(*bar.node, line, machine);
    SlotMachineController* controller = &machine;
    // The swell starts as the flight starts to come in, not when it lands. The text passed is the
    // name of the animator state added in BuildEnergyClips, so the two must be changed together.
    addedFlight.onInStart.Subscribe(machine, [controller] { controller->ShowEnergyAdd("EnergyAdd"); });
    rollsFlight.onInStart.Subscribe(machine, [controller] { controller->ShowRollEnergyAdd("RollAdd"); });
}

void BuildBet(Node& page) {
    Node& display = kit::Box(page, "Bet", Place::Bottom(610, {340, 120}));
    auto& bet = display.Add<BetController>();
    Node* buttonNode = nullptr;
    Button& button = kit::TextButton(display, "BetButton", kit::Tone::Violet, Place::Fill(), "", 54);
    buttonNode = &button.GetNode();
    // The display ref is the button's node, not the outer box.
    bet._display = *buttonNode;
    bet._betText = *button.GetNode().GetInChildren<Label>(true);
    BetController* controller = &bet;
    ConnectRectToTutorial::Connect(button.GetNode(), "BetButton");
    ConnectRectToTutorial::Connect(display, "BetButtonSpace");
    button.AddListener(button, [controller] { controller->NextBet(); });

    // The badge hangs on the outer box beside the button, so switching off the node held in
    // _display doesn't take the badge with it.
    Node& marker = kit::Badge(display, "BetIsOn", Place::TopRight({-10, -10}, {56, 56}));
    bet._betIsOnLabel = marker;

    Node& change = kit::Box(page, "ChangeBet", Place::Bottom(740, {420, 110}));
    Flight(change, "ChangeBet", "Main");
    bet._betTextInAnimation = kit::Title(change, "Text", Place::Fill(), "", 72);

    // Above and right of the bet button, between the energy bar's line and the side column: the words over the new
    // highest bet.
    Button& popup =
        kit::PictureButton(page, "HigherBet", "plaque_dark", Place::Bottom(kHigherBetBottom, kHigherBetSize));
    popup.GetNode().SetAnchoredPosition({kHigherBetX, kHigherBetBottom});
    scenes::Live(kit::Title(popup.GetNode(), "Title", Place::Top(-6, {kHigherBetSize.x - 24, 46}), "", 32),
                 "SlotMachine.HigherBet");
    bet._maxBetText = kit::Title(popup.GetNode(), "Number", Place::Bottom(4, {kHigherBetSize.x - 60, 62}), "", 50);
    bet._popup = popup.GetNode();
    popup.AddListener(popup, [controller] { controller->PopUpTapped(); });
}

// Builds the big button in the space between the hint line and the bet: the hint covers 282 to
// 332, the button's place 335 to 565, and the bet starts at 610. The ButtonController sits on the
// slot node and gets refs to the face, the caption, the glow and the poses.
void BuildSpinButton(Node& page, SlotMachineController& machine) {
    Node& place = kit::Box(page, "SpinPlace", Place::Bottom(335, {580, 230}));
    Node& slot = kit::Box(place, "SlotButton", Place::Fill());
    ConnectRectToTutorial::Connect(slot, "SlotButton");
    ConnectRectToTutorial::Connect(place, "SlotAreaSpace");
    kit::Picture(slot, "Shadow", "shadow", Place::Center({0, -100}, {560, 80})).raycastTarget = false;
    Node& glow = kit::Picture(slot, "Held", "glow", Place::Center({0, 0}, {760, 380})).GetNode();
    glow.Get<Image>()->raycastTarget = false;
    glow.SetActive(false);
    Node& face = kit::Box(slot, "Face", Place::Center({0, 0}, {560, 200}));
    Image& picture = kit::Picture(face, "Picture", "button_green", Place::Fill());
    picture.raycastTarget = true;
    Label& text = kit::Title(face, "Label", Place::Fill(24), "", 110);
    auto& button = slot.Add<ButtonController>();
    button._buttonRect = face;
    button._textBtn = text;
    button._holdedImage = glow;
    // The poses are small empty nodes that only mark positions for the controller: 0, 9 and 18
    // units down.
    for (int i = 0; i < 3; ++i) {
        Node& pose = kit::Box(slot, "Pose" + std::to_string(i), Place::Center({0, float(i) * -9.0f}, {10, 10}));
        button._buttonPoses[static_cast<std::size_t>(i)] = pose;
    }
    Node& arrow = kit::Picture(slot, "HoldArrow", "sparkle", Place::Center({250, 70}, {90, 90})).GetNode();
    auto& spin = arrow.Add<Animator>();
    Clip turn;
    turn.length = 3;
    turn.loop = true;
    // Three whole turns in three seconds, one a second. The angle ends on a multiple of 360, so
    // the loop starts over without a jump.
    turn.tracks.push_back({"", Channel::Rotation, Curve::Lines({{0, 0}, {3, -1080}}), {}});
    spin.AddState("Turn", turn, "Speed");
    button._holdArrowAnimation = spin;
    button._timeToAutoSpin = 0.6f;

    Label& hint =
        scenes::Live(kit::Title(page, "AutoHold", Place::Bottom(282, {700, 50}), "", 34), "SlotMachine.HoldHint");
    // The button and the machine hold the same hint node, so either of them can show or hide it,
    // and the last call wins.
    button._autoHold = hint.GetNode();
    machine._hintTextForAutoSpin = hint.GetNode();
    // Hooks that do nothing, so blocking and unblocking the machine has no further effect on this
    // page.
    machine._onBlock = [] {};
    machine._onUnBlock = [] {};
}

void BuildNoEnergy(Node& page) {
    kit::Window window = kit::PopupWindow(page, "OfferEnergy", "Offers", {860, 760}, "");
    scenes::Live(*window.title, "PopUps.NoEnergy.Title");
    auto& skip = window.root->Add<SkipEnergyOffer>();
    kit::Picture(*window.body, "Bolt", "icon_lightning", Place::Top(-40, {200, 260})).raycastTarget = false;
    skip.energyOfferDescription = kit::Body(*window.body, "Description", Place::Top(-330, {720, 220}), "", 42);
    // Clears the close button's own listeners so that closing goes through Skip(). The new
    // listener is then the only one, which is why it plays the click itself.
    window.close->RemoveAllListeners();
    SkipEnergyOffer* offer = &skip;
    window.close->AddListener(*window.close, [offer] {
        SoundPlayer::Play("click");
        offer->Skip();
    });
}

}  // namespace

// The order matters. The backdrop goes first because it has to lie under everything, and the
// lookups at the end only find nodes that BuildBackdrop and BuildBet have already added to the
// page.
void BuildSlotPage(Node& page) {
    // Hands over the function without calling it. It is set before the controller is added, so the
    // symbols can be loaded as soon as the machine asks for them.
    SlotMachineDatabase::SetLoader(LoadSymbols);
    BuildBackdrop(page);
    Node& cabinetNode = kit::Box(page, "Machine", Place::Top(kCabinetTop, kCabinetSize));
    auto& machine = cabinetNode.Add<SlotMachineController>();
    machine._slotRunningMusic = "slot_reel_loop";
    Image& cabinet = kit::Picture(cabinetNode, "Cabinet", "button_red", Place::Fill());
    cabinet.raycastTarget = false;
    Node& frame = kit::Box(cabinetNode, "Frame", Place::Top(-50, kFrameSize));
    ConnectRectToTutorial::Connect(frame, "SlotResultStencil");
    ConnectRectToTutorial::Connect(cabinetNode, "SlotTargetStencil");
    // Each reel fills the refs of one wheel of the controller, the left one being wheel 0.
    for (int i = 0; i < 3; ++i) BuildReel(frame, machine._wheels[static_cast<std::size_t>(i)], i);
    // Added after the reels so that the rim covers their edges; it is stretched to the frame
    // whatever the shape of its picture.
    SlotPicture(frame, "Rim", "reel_frame", Place::Fill()).preserveAspect = false;
    SlotPicture(frame, "PayLeft", "payline_left", Place::Center({-kFrameSize.x / 2 - 4, 0}, {80, 100}));
    SlotPicture(frame, "PayRight", "payline_right", Place::Center({kFrameSize.x / 2 + 4, 0}, {80, 100}));
    BuildEnergyBar(cabinetNode, machine);
    BuildBet(page);
    BuildBonusWheelButton(page);
    BuildSpinButton(page, machine);
    // The banners are put on the frame once the reels and rim are there, so they appear over them,
    // while the result's name line goes on the page.
    BuildSlotBanners(page, frame);
    BuildNoEnergy(page);
    BuildRaidToast(page);
    BuildTargetCard(page, machine._showTargetUI);
    // The higher-bet words reach into the right column; its icons and their timers step over them while shown.
    if (Node* higherBet = page.FindChild("HigherBet")) kit::RightColumn(page).avoid.emplace_back(*higherBet);
    // Beside a machine as wide as the page the icons stand on the deck's props; those give way.
    for (const char* name : {"BarrelLeft", "Rope"}) {
        // A prop that isn't found is skipped, so renaming one in the backdrop breaks nothing
        // visibly, but the column's icons would then stand on top of it.
        if (Node* prop = page.FindChild(name)) kit::LeftColumn(page).yield.emplace_back(*prop);
    }
    for (const char* name : {"ChestRight", "LifeRing"}) {
        if (Node* prop = page.FindChild(name)) kit::RightColumn(page).yield.emplace_back(*prop);
    }
}

namespace {

// Makes a root of its own that fills the whole area, for running the slot page as a separate
// scene.
void BuildSlotMachine(Scene& scene) {
    Node& canvas = scene.AddRoot("SlotMachine");
    canvas.SetAnchors({0, 0}, {1, 1});
    canvas.SetSizeDelta({0, 0});
    canvas.Add<Canvas>();
    BuildSlotPage(canvas);
}

// A constant at namespace scope: its constructor runs at program start and ties the scene's name
// to the builder, with no call from elsewhere.
const SceneRegistration kSlotMachine{"SlotMachine", BuildSlotMachine};

}  // namespace

}  // namespace sr
