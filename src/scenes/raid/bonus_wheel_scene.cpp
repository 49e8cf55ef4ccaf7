/*
 * Builds the bonus wheel popup, its reward display and the side button that opens it, and wires
 * them to BonusWheelController and BonusWheelButton. BuildBonusWheelScene creates the controller
 * first, then passes it to the wheel, button and reward builders, which store nodes, labels and an
 * animation callback in its fields. After that, taps call into the controller, and clips run when
 * an _animator is called with a trigger name. The callbacks capture raw pointers, so the nodes and
 * components they name have to live as long as anything that can still call them.
 */
#include <cmath>
#include <string>
#include <string_view>

#include "engine/animation/tween.h"
#include "engine/assets/assets.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/side_column.h"
#include "scenes/main/live_text.h"
#include "scenes/raid/raid_look.h"
#include "scenes/raid/raid_scenes.h"
#include "slot/bonus/bonus_wheel_controller.h"
#include "tutorial/tutorial_targets.h"

namespace sr {

namespace {

using kit::Place;
using raid_look::Motion;

constexpr int kCells = 8;
constexpr float kDisc = 820;
// The free amounts stand at 270, the large premium ones at 290 and the plain ones at 200. A label
// box is 90 tall along the radius, so the two premium rings cover 245 to 335 and 155 to 245: they
// meet without overlapping, inside the disc's radius of 410.
constexpr float kLabelRadius = 270;
constexpr float kPi = 3.14159265f;
// The band under the wheel that holds the coin counter and the cool-down, above the spin buttons.
constexpr float kBandBottom = 250;
constexpr float kBandWidth = 880;
// Holds exactly both plaques and the gap: 90 + 20 + 90 = 200. A taller plaque or a wider gap needs
// a taller band.
constexpr float kBandHeight = 200;
// The buttons are 150 tall, so they end at 240, just under the band's foot at 250.
constexpr float kButtonBottom = 90;
constexpr Vec2 kWindowSize{1000, 1420};
constexpr float kBandSpacing = 20;
// The face clips: the wheel ducks, its face changes, and it springs back, the premium one with a flash of light.
constexpr Seconds kFaceDuck{0.18};
constexpr Seconds kFaceSpring{0.27};
constexpr Vec2 kDucked{0.86f, 0.86f};
// The button's glow: it swells in, turns a little and fades.
constexpr Seconds kGlowIn{0.35};
constexpr Seconds kGlowOut{0.85};

/// The eight amounts around a face of the wheel, position 0 under the pointer and the others clockwise.
std::vector<Ref<Label>> BuildLabels(Node& face, const char* prefix, float size, float radius, Color color) {
    std::vector<Ref<Label>> labels;
    for (int i = 0; i < kCells; ++i) {
        // Eight cells give 45 degrees each, negative to go clockwise. For i = 2 this is -90, the
        // angle on the circle becomes 90 - 90 = 0, and the box lands at (radius, 0), on the right.
        const float degrees = -360.0f / kCells * float(i);
        const float radians = (90.0f + degrees) * kPi / 180.0f;
        Node& holder = kit::Box(face, prefix + std::to_string(i),
                                Place::Center({radius * std::cos(radians), radius * std::sin(radians)}, {230, 90}));
        // Turning the box by the same angle points the top of its text away from the centre, so an
        // amount reads upright when its cell is at the top.
        holder.SetRotation(degrees);
        Label& label = kit::Title(holder, "Amount", Place::Fill(), "", size);
        label.color = color;
        labels.emplace_back(label);
    }
    return labels;
}

// The faces and amounts hang under the disc, so scaling or turning that one node carries them all.
// The shadow, flash, hub and pointer hang under the holder and stay put.
void BuildWheel(Node& body, BonusWheelController& wheel) {
    Node& holder = kit::Box(body, "Wheel", Place::Top(-30, {kDisc, kDisc}));
    raid_look::Picture(holder, "Shadow", "kit/shadow", Place::Center({0, -kDisc / 2}, {kDisc * 0.9f, 80}));
    Node& disc = kit::Box(holder, "Disc", Place::Fill());
    wheel._wheel = disc;

    Node& free = kit::Box(disc, "FreeFace", Place::Fill());
    raid_look::Picture(free, "Picture", "wheel/wheel_free", Place::Fill());
    wheel._freeWheelPositions = BuildLabels(free, "Free", 54, kLabelRadius, Color::White());
    Node& premium = kit::Box(disc, "PremiumFace", Place::Fill());
    raid_look::Picture(premium, "Picture", "wheel/wheel_premium", Place::Fill());
    // A premium cell has two labels, one in each list. Index i means the same cell in both lists
    // and on the free face.
    wheel._premiumWheelPositions = BuildLabels(premium, "Premium", 56, kLabelRadius + 20, Color::Hex(0xffd447));
    wheel._premiumSimpleWheelPositions = BuildLabels(premium, "Plain", 30, kLabelRadius - 70, Color::White());
    wheel._freeFace = free;
    wheel._premiumFace = premium;

    Node& flash = kit::Picture(holder, "PremiumFlash", "glow", Place::Fill(-90)).GetNode();
    flash.Get<Image>()->raycastTarget = false;
    // The flash reaches 90 past the holder on each side and comes first among its children, so the
    // light shows around the rim and not over the amounts.
    flash.SetSiblingIndex(0);
    flash.SetActive(false);
    Node* shownDisc = &disc;
    Node* shownFlash = &flash;
    // Every trigger ducks the disc for 0.45 seconds in all, and ShowPremium adds the flash. No
    // face is swapped here. The string_view compares the characters, where == on the bare pointers
    // would compare addresses.
    wheel._animator = [shownDisc, shownFlash](const char* trigger) {
        const bool premium = std::string_view(trigger) == "ShowPremium";
        // A trigger may come while the last clip still runs. Without the stop and the reset to
        // full scale, the new duck would start from a half-shrunk disc.
        StopTweens(*shownDisc);
        shownDisc->SetScale({1, 1});
        Animate(*shownDisc).Scale(kDucked, kFaceDuck).Ease(Ease::InQuad).Scale({1, 1}, kFaceSpring).Ease(Ease::OutBack);
        if (!premium) return;
        // Stopped before it is shown again, or the closing step of an earlier flash could hide the
        // node in the middle of this one.
        StopTweens(*shownFlash);
        shownFlash->SetActive(true);
        shownFlash->SetAlpha(0);
        // The light peaks at 0.18 seconds, when the disc is smallest, and fades over 0.54,
        // outlasting the spring by 0.27.
        Animate(*shownFlash).Alpha(1, kFaceDuck).Alpha(0, kFaceSpring * 2).Then([shownFlash] {
            shownFlash->SetActive(false);
        });
    };

    raid_look::Picture(holder, "Hub", "wheel/wheel_hub", Place::Center({0, 0}, {200, 200}));
    raid_look::Picture(holder, "Pointer", "wheel/wheel_pointer", Place::Top(60, {150, 190}));
}

// The three spin buttons lie on the same spot and all start active, so the references stored here
// are what lets the controller choose between them.
void BuildButtons(Node& body, BonusWheelController& wheel) {
    BonusWheelController* controller = &wheel;
    Button& free = kit::TextButton(body, "WheelSpin", kit::Tone::Green, Place::Bottom(kButtonBottom, {520, 150}), "");
    scenes::Live(*free.GetNode().GetInChildren<Label>(true), "BonusWheel.Spin");
    // The free and the premium button make the same call with no argument, so the kind of spin has
    // to come from the controller's own state.
    free.AddListener(free, [controller] { controller->SpinButton(); });
    wheel._freeSpinButton = free.GetNode();

    Button& premium =
        kit::TextButton(body, "WheelPremiumSpin", kit::Tone::Violet, Place::Bottom(kButtonBottom, {520, 150}), "");
    scenes::Live(*premium.GetNode().GetInChildren<Label>(true), "BonusWheel.PremiumSpin");
    Node& count = kit::Plaque(premium.GetNode(), "Count", Place::TopRight({-20, 0}, {130, 70}), true);
    wheel._premiumSpinButtonText = kit::Title(count, "Text", Place::Fill(6), "0/1", 36);
    premium.AddListener(premium, [controller] { controller->SpinButton(); });
    wheel._premiumSpinButton = premium.GetNode();

    Button& buy =
        kit::TextButton(body, "WheelBuySpin", kit::Tone::Gold, Place::Bottom(kButtonBottom, {520, 150}), "", 56);
    // This caption is a price and not a fixed text, so the label goes to the controller instead of
    // being bound with Live.
    wheel._premiumSpinPrice = *buy.GetNode().GetInChildren<Label>(true);
    wheel._premiumSpinBuy = buy;

    // The coin counter and the cool-down share the band between the wheel and the button, centred in it, so the
    // band has no hole while the free spin is ready and the cool-down hides.
    Node& band = kit::Box(body, "Info", Place::Bottom(kBandBottom, {kBandWidth, kBandHeight}));
    // The group stacks the plaques, whatever their own centre offsets say. With the timer hidden,
    // the 90 tall coin plaque keeps 55 free above and below.
    auto& column = band.Add<LayoutGroup>();
    column.axis = LayoutGroup::Axis::Vertical;
    column.spacing = kBandSpacing;
    column.childAlignment = {0.5f, 0.5f};

    Node& gold = kit::Plaque(band, "Gold", Place::Center({0, 0}, {320, 90}), true);
    kit::Picture(gold, "Coin", "icon_coin", Place::Center({-115, 0}, {76, 76})).raycastTarget = false;
    wheel._goldText = kit::Title(gold, "Amount", Place::Center({30, 0}, {210, 76}), "0", 40);

    Node& timer = kit::Plaque(band, "Timer", Place::Center({0, 0}, {640, 90}), true);
    wheel._timerText = kit::Title(timer, "Text", Place::Fill(8), "", 40);
    wheel._timer = timer;
}

// The reward hangs on the canvas and not in the window's body, so it is an element of its own that
// can show without the popup.
void BuildReward(Node& canvas, BonusWheelController& wheel) {
    Node& reward = kit::Box(canvas, "BonusWheelReward", Place::Center({0, 120}, {860, 520}));
    raid_look::Element(reward, "BonusWheelReward", "Main", Motion::Spring);
    kit::Picture(reward, "Glow", "glow", Place::Fill(-60)).raycastTarget = false;
    Node& gold = kit::Box(reward, "GoldRoot", Place::Fill());
    kit::Picture(gold, "Sack", "icon_sack", Place::Center({0, 90}, {260, 260})).raycastTarget = false;
    wheel._goldRoot = gold;
    for (int i = 0; i < 3; ++i) {
        // The sparkles stand at x -260, 0 and 260, the middle one 60 lower: y is 200, 140, 200.
        Node& particle = kit::Picture(reward, "Sparkle" + std::to_string(i), "sparkle",
                                      Place::Center({-260 + 260 * float(i), 200 - 60 * float(i % 2)}, {110, 110}))
                             .GetNode();
        wheel._prizeParticles.emplace_back(particle);
    }
    Label& prize = kit::Title(reward, "Prize", Place::Bottom(20, {760, 150}), "", 110);
    prize.color = Color::Hex(0xffd447);
    wheel._prizeText = prize;
}

}  // namespace

void BuildBonusWheelScene(Node& canvas) {
    // The controller keeps the wheel's state while the popup is away, so it sits beside the popup, not in it.
    Node& keeper = kit::Box(canvas, "BonusWheelKeeper", Place::Fill());
    auto& wheel = keeper.Add<BonusWheelController>();

    kit::Window window = kit::PopupWindow(canvas, "BonusWheel", "Main", kWindowSize, "");
    scenes::Live(*window.title, "BonusWheel.Title");
    BuildWheel(*window.body, wheel);
    BuildButtons(*window.body, wheel);
    Node& blocker = kit::Box(*window.panel, "Blocker", Place::Fill());
    // An alpha of 0.01 leaves the fill all but invisible, yet it catches taps over the whole panel
    // while the blocker is active.
    kit::Fill(blocker, "Catch", Color::Hex(0x000000, 0.01f), Place::Fill()).raycastTarget = true;
    blocker.SetActive(false);
    wheel._blocker = blocker;
    BonusWheelController* controller = &wheel;
    // Drops the handlers the window came with, so that closing goes through the controller alone.
    window.close->RemoveAllListeners();
    window.close->AddListener(*window.close, [controller] { controller->Close(); });
    BuildReward(canvas, wheel);
}

void BuildBonusWheelButton(Node& page) {
    Node& node = kit::SideWidget(page, "BonusWheelButton", {190, 190});
    ConnectRectToTutorial::Connect(node, "BonusWheel");
    auto& button = node.Add<BonusWheelButton>();
    Button& tap = kit::PictureButton(node, "OpenWheel", "sparkle", Place::Fill());
    // Replaces the sprite the button was created with; the aspect is kept because the button fills
    // a square widget.
    tap.GetNode().Get<Image>()->SetSprite(Assets::GetSprite("wheel/wheel_icon"));
    tap.GetNode().Get<Image>()->preserveAspect = true;
    BonusWheelButton* opener = &button;
    tap.AddListener(tap, [opener] { opener->OpenBonusWheel(); });
    Node& vfx = kit::Picture(node, "Glow", "glow", Place::Fill(-50)).GetNode();
    vfx.SetSiblingIndex(0);
    vfx.SetActive(false);
    button._vfx = vfx;
    Node* glow = &vfx;
    BonusWheelButton* glowing = &button;
    // Any trigger name plays the same glow, 1.2 seconds long. The clip does not activate the node,
    // which starts hidden, but ends by calling DeactivateVFX.
    button._animator = [glow, glowing](const char*) {
        StopTweens(*glow);
        // A finished run leaves the glow at scale 1.1 and turned by 40, so each run sets its
        // starting values again.
        glow->SetAlpha(0);
        glow->SetScale({0.8f, 0.8f});
        glow->SetRotation(0);
        Animate(*glow)
            .Alpha(1, kGlowIn)
            .With()
            .Scale({1.1f, 1.1f}, kGlowIn)
            .Ease(Ease::OutQuad)
            .Alpha(0, kGlowOut)
            .With()
            .Rotate(40, kGlowOut)
            .Then([glowing] { glowing->DeactivateVFX(); });
    };
    Node& active = kit::Box(node, "Active", Place::Fill());
    Node& inactive = kit::Fill(node, "Inactive", Color::Hex(0x1b2440, 0.45f), Place::Fill(20)).GetNode();
    // The dimming fill lies over the button but takes no taps, so dimming alone does not keep
    // OpenBonusWheel from being called.
    inactive.Get<Image>()->raycastTarget = false;
    button._activeLook = active;
    button._inactiveLook = inactive;
    Node& lock = raid_look::Picture(node, "Lock", "wheel/wheel_lock", Place::Center({0, 0}, {100, 110})).GetNode();
    button._lock = lock;
    Node& text = kit::Box(node, "Label", Place::Bottom(-40, {220, 60}));
    scenes::Live(kit::Title(text, "Text", Place::Fill(), "", 34), "BonusWheel.Button");
    button._bonusText = text;
    Node& note = kit::Plaque(node, "Notification", Place::Center({150, 170}, {460, 130}), true);
    button._notificationText = kit::Body(note, "Text", Place::Fill(10), "", 30);
    button._notificationText->color = Color::White();
    note.SetActive(false);
    button._notification = note;
}

}  // namespace sr
