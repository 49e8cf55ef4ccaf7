/*
 * Builds the robbery screen: a deck of four passengers to rob, the header, the loot, the prize of
 * a pocket, the result window and the pets' turns. The parts that change are handed to one
 * RobberyController through its fields, and the buttons call back into it: a passenger's tap
 * spends an attempt, the pets' buttons make the final one and finish the robbery, and the result's
 * buttons share or close. The controller is therefore added before the parts that take a reference
 * to it. Later siblings are drawn over earlier ones, so the order of building matters.
 */
#include <string>

#include "engine/assets/assets.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/shrink_fit.h"
#include "scenes/main/live_text.h"
#include "scenes/raid/raid_look.h"
#include "scenes/raid/raid_scenes.h"
#include "slot/raids/robbery_controller.h"
#include "tutorial/tutorial_targets.h"
#include "ui/widgets/layout_widgets.h"

namespace sr {

namespace {

using kit::Place;
using raid_look::Motion;
using Side = RobberyController::Side;

constexpr const char* kCategory = "Robbery";
constexpr Vec2 kPassengerSize{300, 500};

struct Spot {
    Side side;
    Vec2 at;
    float scale;
};

// Passengers 1 to 4 on the rival's deck: left, right, at the back and in front.
constexpr Spot kSpots[] = {
    {Side::Left, {-320, -60}, 1.0f},
    {Side::Right, {320, -60}, 1.0f},
    {Side::Back, {0, 190}, 0.8f},
    {Side::Center, {0, -420}, 1.1f},
};

// One entry of the passenger catalogue: its id, the name its three pictures share and the side it
// belongs to.
struct Passenger {
    const char* id;
    const char* crew;
    Side side;
};

// Two passengers for each side. BuildPassenger indexes this table by the number of a Side, so the
// first entries have to follow the values of that enum, or a place starts with a figure meant for
// another side.
constexpr Passenger kPassengers[] = {
    {"robbery.passenger.deckhand", "mike", Side::Left},      {"robbery.passenger.cook", "mario", Side::Right},
    {"robbery.passenger.lady", "milania", Side::Back},       {"robbery.passenger.captain", "captain", Side::Center},
    {"robbery.passenger.gambler", "sir_osvald", Side::Left}, {"robbery.passenger.singer", "siren", Side::Right},
    {"robbery.passenger.painter", "jacqueline", Side::Back}, {"robbery.passenger.laundress", "mary", Side::Center},
};

// Joins a name and a mood into a sprite path: "mike" and "calm" give "crew/mike_calm".
std::string Crew(const char* name, const char* mood) {
    return std::string("crew/") + name + "_" + mood;
}

// Builds place n (1 to 4) as three elements over each other in one box: the calm figure to tap,
// the robbed one and the missed one. Their names, such as "Point 2", "Point 2_damaged" and "Point
// 2_miss", differ only by the suffix, and n is also what the tap passes to UseAttempt.
void BuildPassenger(Node& deck, RobberyController& robbery, int n, const Spot& spot) {
    // The back place, at 0.8, comes to 240 by 400. The offsets of the sack and the sparkle below
    // follow this size, while their own sizes are fixed.
    const Vec2 size = kPassengerSize * spot.scale;
    Node& place = kit::Box(deck, "Passenger" + std::to_string(n), Place::Center(spot.at, size));
    kit::Picture(place, "Shadow", "shadow", Place::Bottom(-20, {size.x * 0.9f, 60})).raycastTarget = false;

    // The tappable passenger: a tap picks the pocket. Hidden once robbed, so it takes no more taps.
    Node& point = kit::Box(place, "RobPoint" + std::to_string(n), Place::Fill());
    ConnectRectToTutorial::Connect(point, "RobPoint" + std::to_string(n));
    raid_look::Element(point, "Point " + std::to_string(n), kCategory, Motion::Fade);
    Image& image = point.Add<Image>();
    image.SetSprite(Assets::GetSprite(Crew(kPassengers[static_cast<int>(spot.side)].crew, "calm")));
    image.preserveAspect = true;
    // The button sits on the same node and gets its taps through this image, so it must stay a
    // raycast target, unlike the shadow.
    image.raycastTarget = true;
    auto& button = point.Add<Button>();
    RobberyController* controller = &robbery;
    button.AddListener(button, [controller, n] { controller->UseAttempt(n); });

    Node& damaged = kit::Box(place, "Damaged", Place::Fill());
    raid_look::Element(damaged, "Point " + std::to_string(n) + "_damaged", kCategory, Motion::Spring);
    Image& robbed = raid_look::Picture(damaged, "Figure",
                                       Crew(kPassengers[static_cast<int>(spot.side)].crew, "surprised"), Place::Fill());
    raid_look::Picture(damaged, "Sack", "kit/icon_sack", Place::Center({size.x * 0.38f, -size.y * 0.05f}, {150, 150}));
    raid_look::Picture(damaged, "Sparkle", "kit/sparkle", Place::Center({size.x * 0.3f, size.y * 0.15f}, {110, 110}));

    Node& miss = kit::Box(place, "Miss", Place::Fill());
    raid_look::Element(miss, "Point " + std::to_string(n) + "_miss", kCategory, Motion::Spring);
    Image& missed =
        raid_look::Picture(miss, "Figure", Crew(kPassengers[static_cast<int>(spot.side)].crew, "cross"), Place::Fill());

    // The images go in as calm, cross and surprised, the same order as the sprites of an entry in
    // _sprites, and carry the side that both lists share.
    robbery._images.push_back({spot.side, image, missed, robbed});
}

// Builds the window with the overall prize, the lines that go with it and its two buttons, and
// beside it the banner of a perfect robbery. Labels that are handed to the controller start empty;
// the others get their words from a text key.
void BuildResult(Node& panel, RobberyController& robbery) {
    Node& result = kit::Box(panel, "OverallPrize", Place::Center({0, -120}, {900, 840}));
    raid_look::Element(result, "OverallPrize", kCategory, Motion::Spring);
    kit::Picture(result, "Frame", "window_panel", Place::Fill());
    scenes::Live(kit::Ribbon(result, "Ribbon", Place::Top(40, {820, 150}), ""), "Robbery.ResultTitle");
    robbery._prizeText = kit::Body(result, "Result", Place::Top(-150, {760, 160}), "", 44);
    // The result clip's moments: the bet's multiplication, then the subscription's share.
    auto& clip = kit::Box(result, "ResultClip", Place::Fill()).Add<AnimationEventReciever>();
    clip.EventNames = {"OnBetMull", "OnVip"};
    robbery._animationEventReciever = clip;
    kit::Picture(result, "Coins", "icon_coin", Place::Top(-300, {130, 130})).raycastTarget = false;

    // The bet's and the subscription's lines share a row, centred whichever of them shows.
    Node& lines = kit::Box(result, "Lines", Place::Top(-440, {760, 90}));
    // The row places its children itself, so both plaques can ask for the same centre. Together
    // they take 360 + 40 + 300 = 700 of the 760.
    auto& row = lines.Add<LayoutGroup>();
    row.axis = LayoutGroup::Axis::Horizontal;
    row.spacing = 40;
    row.childAlignment = {0.5f, 0.5f};
    Node& bet = kit::Plaque(lines, "BetLine", Place::Center({0, 0}, {360, 90}), true);
    robbery._betText = kit::Title(bet, "Text", Place::Fill(10), "", 48);
    robbery._betLine = bet;
    Node& vip = kit::Plaque(lines, "VipLine", Place::Center({0, 0}, {300, 90}), true);
    robbery._vipPercentage = kit::Title(vip, "Text", Place::Fill(10), "", 48);
    robbery._vipLine = vip;

    Node& dog = kit::Box(result, "DogLine", Place::Top(-545, {760, 80}));
    Label& dogText = scenes::Live(kit::Body(dog, "Text", Place::Fill(), "", 36), "Robbery.DogMinus");
    dogText.color = kit::colors::kWarning;
    robbery._dogMinusCoins = dog;

    Node& buttons = kit::Box(result, "Buttons", Place::Bottom(40, {760, 140}));
    Button& close =
        kit::TextButton(buttons, "CloseRobbery", kit::Tone::Green, Place::Center({-160, 0}, {380, 130}), "");
    Button& share =
        kit::TextButton(buttons, "ShareRobbery", kit::Tone::Blue, Place::Center({220, 0}, {320, 130}), "", 48);
    // The button's label is looked up among its children and dereferenced at once, so the button
    // must already have one.
    scenes::Live(*share.GetNode().GetInChildren<Label>(true), "Share.Button");
    RobberyController* sharer = &robbery;
    share.AddListener(share, [sharer] { sharer->Share(); });
    scenes::Live(*close.GetNode().GetInChildren<Label>(true), "Robbery.Collect");
    RobberyController* controller = &robbery;
    close.AddListener(close, [controller] {
        controller->BackToSlotmachine();
        controller->Close();
    });
    robbery._buttons = buttons;
    ConnectRectToTutorial::Connect(close.GetNode(), "CloseRobbery");
    TutorialTargets::Register("CloseRobberySpace", close.GetNode());

    // A sibling of the result, so it shows and moves on its own. Its lower edge is at 420 - 75 =
    // 345, just over the result's ribbon, which reaches -120 + 420 + 40 = 340.
    Node& perfect = kit::Box(panel, "PerfectRobbery", Place::Center({0, 420}, {760, 150}));
    raid_look::Element(perfect, "PerfectRobbery", kCategory, Motion::Drop);
    Label& perfectText = scenes::Live(kit::Ribbon(perfect, "Ribbon", Place::Fill(), ""), "Robbery.Perfect");
    perfectText.color = Color::Hex(0xffd447);
}

/// A pet's turn: its picture, a line and the button that lets the turn happen. It hides itself on the tap.
Button& BuildPet(Node& panel, const char* name, const char* picture, const char* line, const char* go) {
    Node& pet = kit::Box(panel, name, Place::Center({0, -80}, {820, 620}));
    UIElement& element = raid_look::Element(pet, name, kCategory, Motion::Drop);
    kit::Picture(pet, "Frame", "window_panel", Place::Fill());
    raid_look::Picture(pet, "Pet", picture, Place::Top(-30, {300, 300}));
    scenes::Live(kit::Body(pet, "Line", Place::Top(-340, {700, 120}), "", 40), line);
    Button& button = kit::TextButton(pet, "Go", kit::Tone::Violet, Place::Bottom(40, {460, 130}), "");
    scenes::Live(*button.GetNode().GetInChildren<Label>(true), go);
    UIElement* own = &element;
    // The caller adds the pet's own action to the returned button, so one tap both hides this
    // element and goes on with the robbery.
    button.AddListener(button, [own] { own->Hide(); });
    return button;
}

// Builds both pets' turns and their badges. With both pets, RobFinalPassanger runs on the
// raccoon's tap and FinishRobbery on the dog's; with the dog alone, its tap runs both, the attempt
// first. The raccoon's button does not finish the robbery itself.
void BuildPets(Node& panel, RobberyController& robbery) {
    RobberyController* controller = &robbery;
    Button& raccoon = BuildPet(panel, "Raccoon", "raid/raccoon", "Robbery.Raccoon", "Robbery.RaccoonGo");
    raccoon.AddListener(raccoon, [controller] { controller->RobFinalPassanger(); });
    Button& dog = BuildPet(panel, "Doggy", "pets/doggy_awake", "Robbery.Doggy", "Robbery.DoggyOk");
    // With a raccoon the fourth attempt has been made already; a second call would log both pets twice.
    dog.AddListener(dog, [controller] {
        if (!controller->HasRaccoon()) controller->RobFinalPassanger();
        controller->FinishRobbery();
    });

    Node& raccoonBadge = kit::Box(panel, "RaccoonHelped", Place::TopLeft({150, -520}, {200, 200}));
    raid_look::Picture(raccoonBadge, "Pet", "raid/raccoon", Place::Fill());
    robbery._raccoonNotifier = raccoonBadge;
    Node& dogBadge = kit::Box(panel, "DogGuarded", Place::TopRight({-150, -520}, {200, 200}));
    raid_look::Picture(dogBadge, "Pet", "pets/doggy_awake", Place::Fill());
    robbery._doggyNotifier = dogBadge;
}

}  // namespace

void BuildRobberyScene(Node& canvas) {
    // The controller sits beside its panel, so that it runs while the panel is hidden.
    Node& keeper = kit::Box(canvas, "RobberyScene", Place::Fill());
    Node& panel = raid_look::Panel(keeper, "Robbery");
    auto& robbery = keeper.Add<RobberyController>();
    // The background belongs to the panel and not to the stage, so it still fills the window when
    // the stage is shrunk.
    Image& background = kit::Fill(panel, "Background", Color::White(), Place::Fill());
    background.SetSprite(Assets::GetSprite("raid/robbery_deck"));
    background.raycastTarget = true;  // the slot page under it takes no taps
    robbery._background = background;
    robbery._backgrounds.push_back({"robbery.background.deck", Assets::GetSprite("raid/robbery_deck"), 0});
    // All eight go into the controller's list, although the deck starts with just the four that
    // BuildPassenger picks.
    for (const auto& p : kPassengers) {
        robbery._sprites.push_back({p.id, p.side, Assets::GetSprite(Crew(p.crew, "calm")),
                                    Assets::GetSprite(Crew(p.crew, "cross")), 0,
                                    Assets::GetSprite(Crew(p.crew, "surprised"))});
    }

    // The deck's people, the loot and the windows are laid out for the reference window: a short one shrinks them
    // so that the passenger in front stays over the loot and the prize under the title.
    Node& stage = kit::Box(panel, "Stage", Place::Fill());
    stage.Add<kit::ShrinkFit>();
    Node& deck = kit::Box(stage, "Deck", Place::Center({0, -60}, {1080, 1400}));
    // The places count from 1 and the table from 0. The passenger in front comes last and so is
    // drawn over the others.
    for (int n = 1; n <= 4; ++n) BuildPassenger(deck, robbery, n, kSpots[n - 1]);
    ConnectRectToTutorial::Connect(deck, "RobberyAreaSpace");

    Node& header = kit::Box(stage, "Header", Place::Top(-150, {1000, 300}));
    raid_look::Element(header, "Header", kCategory, Motion::Drop);
    scenes::Live(kit::Ribbon(header, "Title", Place::Top(0, {860, 150}), ""), "Robbery.Title");
    scenes::Live(kit::Title(header, "Hint", Place::Top(-160, {860, 70}), "", 42), "Robbery.Choose");
    Node& attempts = kit::Plaque(header, "Attempts", Place::TopRight({-40, -40}, {150, 110}), true);
    robbery._attemptsText = kit::Title(attempts, "Count", Place::Fill(8), "x3", 60);

    Node& loot = kit::Plaque(stage, "Loot", Place::Bottom(120, {520, 130}), true);
    kit::Picture(loot, "Coin", "icon_coin", Place::Center({-200, 0}, {100, 100})).raycastTarget = false;
    robbery._overallPrizeText = kit::Title(loot, "Sum", Place::Center({40, 0}, {360, 100}), "0", 72);

    // Each pocket's gain shows under the hint, hung from the top as the header is, so that a short window does not
    // bring it up over the title.
    Node& prize = kit::Box(stage, "Prize", Place::Top(-410, {560, 140}));
    raid_look::Element(prize, "Prize", kCategory, Motion::Spring);
    kit::Plaque(prize, "Plaque", Place::Fill());
    Label& prizeText = kit::Title(prize, "Text", Place::Fill(12), "", 64);
    prizeText.color = Color::Hex(0xffd447);
    robbery._currentAttemptPrizeText = prizeText;

    BuildResult(stage, robbery);
    BuildPets(stage, robbery);
}

}  // namespace sr
