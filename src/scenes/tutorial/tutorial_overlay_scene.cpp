/*
 * Builds the node tree of the tutorial overlay and hands its parts to the TutorialController,
 * which is created here and drives them. The main layer carries the controller, the screen block,
 * the shade bands, the rim and the bubble with the captain; the hand gets a separate canvas beside
 * that layer with its own sorting order. The controller has to be added before the builders run,
 * since they store nodes, sprites and positions in its fields. The links to the game screens are
 * attached last.
 */
#include "scenes/tutorial/tutorial_overlay_scene.h"

#include <cmath>

#include "config/m_util.h"
#include "engine/animation/tween.h"
#include "engine/assets/assets.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "scenes/tutorial/tutorial_links.h"
#include "tutorial/sequences/tutorial_resources.h"
#include "tutorial/tutorial_controller.h"

namespace sr::scenes {

using kit::Place;

namespace {

constexpr const char* kCategory = "Tutorial";
constexpr int kOverlayOrder = 45;
// The bands use this lighter shade; the darker kBlack is given to the controller as its block
// colour, and kClear is what the block is created with.
constexpr Color kShade = Color::Hex(0x0d1430, 0.62f);
constexpr Color kBlack = Color::Hex(0x0d1430, 0.72f);
constexpr Color kClear = Color::Hex(0xffffff, 0.01f);
constexpr Vec2 kBubbleSize{700, 300};
constexpr Vec2 kCaptainSize{300, 330};
constexpr Vec2 kHandSize{150, 180};
// Where the bubble stands: under the header, a little over the middle, low over the bar. The first and the last keep
// their distance from the screen's edge, so that on a short window the bubble neither covers the header nor the bar.
constexpr TutorialController::BubbleSpot kBubbleUp{{0.5f, 1}, {0, -490}};
// Each spot pairs a relative anchor with an offset, y pointing up. For the down spot the bubble's
// centre lies 540 above the bottom edge, so with a height of 300 its lower rim is at 390.
constexpr TutorialController::BubbleSpot kBubbleMiddle{{0.5f, 0.5f}, {0, 80}};
constexpr TutorialController::BubbleSpot kBubbleDown{{0.5f, 0}, {0, 540}};
constexpr float kHandBob = 26;
constexpr float kHandBobHz = 1.4f;
constexpr Seconds kSpringIn{0.28};
constexpr Seconds kFadeOut{0.15};

/// Bobs the hand towards what it points at, so that the eye finds it.
class HandBob : public Component {
public:
    // Not owned, and used every frame without a null check, so it must be set right after the
    // component is added.
    Node* hand = nullptr;

protected:
    void OnFrame() override {
        const float t = static_cast<float>(Time::Unscaled().count());
        // Maps the sine from -1..1 to 0..1, so the picture moves between 0 and 26 units below its
        // anchor and never above it, about 1.4 times a second.
        const float wave = 0.5f + 0.5f * std::sin(t * kHandBobHz * 2 * 3.14159265f);
        // Overwrites the position each frame. Anything else that wants to move the hand has to
        // move a parent node instead.
        hand->SetAnchoredPosition({0, -kHandBob * wave});
    }
};

// Gives a node the shared show and hide behaviour: it springs in over 0.28 seconds and fades out
// over 0.15. The category is the same for each part, so the name is what tells them apart.
UIElement& Element(Node& node, std::string name) {
    auto& element = node.Add<UIElement>();
    element.name = std::move(name);
    element.category = kCategory;
    element.disableWhenHidden = true;
    element.inAnimations = {{UIAnimation::Kind::Scale, {-0.3f, -0.3f}, 0, kSpringIn, Seconds{0}, Ease::OutBack},
                            {UIAnimation::Kind::Fade, {}, -1, kSpringIn, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, kFadeOut, Seconds{0}, Ease::InQuad}};
    return element;
}

// Makes a picture that keeps its proportions and lets taps through. Callers that need a stretched
// plate or one that stops taps change those two settings afterwards.
Image& TutorialPicture(Node& parent, std::string name, const std::string& sprite, const Place& place) {
    Node& node = kit::Box(parent, std::move(name), place);
    auto& image = node.Add<Image>();
    image.SetSprite(Assets::GetSprite("tutorial/" + sprite));
    // Framed pictures keep their rims whatever size they are given.
    if (image.sprite && image.sprite->borders.Any()) image.SetType(ImageType::Sliced);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

void BuildBubble(Node& layer, TutorialController& controller) {
    // The anchor is a small point to which both captain and bubble are attached, so moving it
    // moves the pair together. Captain centre -370 with width 300 ends at x = -220, just where the
    // bubble, centred at 130 with width 700, begins.
    Node& anchor =
        kit::Box(layer, "BubbleAnchor", {kBubbleUp.anchor, kBubbleUp.anchor, {0.5f, 0.5f}, kBubbleUp.offset, {10, 10}});
    controller.bubbleAnchor = anchor;
    controller.bubbleUpPoint = kBubbleUp;
    controller.bubbleMiddlePoint = kBubbleMiddle;
    controller.bubbleDownPoint = kBubbleDown;

    Node& captain = kit::Box(anchor, "Captain", Place::Center({-370, -10}, kCaptainSize));
    Element(captain, "Captain");
    Image& face = TutorialPicture(captain, "Face", "captain_regular", Place::Fill());
    controller.captainSprite = face;
    controller.captainRegular = Assets::GetSprite("tutorial/captain_regular");
    controller.captainLike = Assets::GetSprite("tutorial/captain_like");
    controller.captainJoy = Assets::GetSprite("tutorial/captain_joy");
    controller.captainFire = Assets::GetSprite("tutorial/captain_fire");

    Node& bubble = kit::Box(anchor, "Bubble", Place::Center({130, 0}, kBubbleSize));
    Element(bubble, "Bubble");
    Image& plate = TutorialPicture(bubble, "Plate", "bubble", Place::Fill());
    plate.preserveAspect = false;
    plate.raycastTarget = true;  // a tap on the text goes nowhere else
    // Two labels share the bubble: the first is 170 high and raised by 36 to leave room for the
    // button, the second is centred and 236 high for steps without one.
    Label& withOk = kit::Body(bubble, "TextWithOk", Place::Center({0, 36}, {600, 170}), "");
    Label& withoutOk = kit::Body(bubble, "TextWithoutOk", Place::Center({0, 0}, {600, 236}), "");
    controller.tutorialTextWithOk = withOk;
    controller.tutorialTextWithoutOk = withoutOk;
    Button& ok = kit::TextButton(bubble, "TutorialOk", kit::Tone::Green, Place::Bottom(-44, {240, 100}),
                                 MUtil::Tr("Kit.Ok"), 56);
    // Relies on TextButton having made a Label beneath the button, as the result is dereferenced
    // directly.
    Live(*ok.GetNode().GetInChildren<Label>(true), "Kit.Ok");
    // Captures the controller by reference; it sits on the layer above this button, so the two
    // belong to the same tree.
    ok.AddListener(controller, [&controller] { controller.OnOkPressed(); });
    controller.okButton = ok.GetNode();
}

// Three nested nodes split the movement: the anchor is placed by the controller, the hand node
// carries the show and hide animations, and the picture inside is bobbed. Merging them would make
// these movements overwrite one another.
void BuildHand(Node& canvas, TutorialController& controller) {
    Node& layer = kit::Box(canvas, "TutorialHandLayer", Place::Fill());
    auto& canvasOrder = layer.Add<Canvas>();
    canvasOrder.overrideSorting = true;
    canvasOrder.sortingOrder = TutorialController::kHandOrder;
    controller.handCanvas = canvasOrder;
    Node& anchor = kit::Box(layer, "HandAnchor", Place::Center({0, 0}, {10, 10}));
    controller.handAnchor = anchor;
    Node& hand = kit::Box(anchor, "TutorialHand", Place::Center({0, 0}, {10, 10}));
    controller.hand = Element(hand, "Hand");
    // The fingertip is the picture's pivot: the hand points up at the anchor, or down from above once reversed.
    Image& picture = TutorialPicture(hand, "Picture", "hand", Place::Center({0, 0}, kHandSize));
    // On the 150 by 180 picture this pivot lies 87 from the left and about 166 from the bottom, so
    // position zero puts the fingertip on the anchor.
    picture.GetNode().SetPivot({0.58f, 0.92f});
    anchor.Add<HandBob>().hand = &picture.GetNode();
}

// The resources of the data-driven description: a greeting popup and a hand alone.
Node& Greatings(Node& parent) {
    // Only the offset of the middle spot is used, because Place::Center already supplies the
    // central anchor. The text starts empty and the button has no listener yet.
    Node& popup = kit::Box(parent, "Greatings", Place::Center(kBubbleMiddle.offset, kBubbleSize));
    Image& plate = TutorialPicture(popup, "Plate", "bubble", Place::Fill());
    plate.preserveAspect = false;
    plate.raycastTarget = true;
    kit::Body(popup, "Text", Place::Center({0, 48}, {620, 170}), "");
    kit::TextButton(popup, "Ok", kit::Tone::Green, Place::Bottom(-44, {240, 100}), MUtil::Tr("Kit.Ok"), 56);
    return popup;
}

Node& OnlyHands(Node& parent) {
    Node& hands = kit::Box(parent, "OnlyHands", Place::Center({0, 0}, kHandSize));
    TutorialPicture(hands, "Hand", "hand", Place::Fill());
    return hands;
}

}  // namespace

void BuildTutorialOverlay(Node& canvas) {
    // Registers the builder functions under their names; nothing is built from them here.
    TutorialResources::Register("Greatings", Greatings);
    TutorialResources::Register("OnlyHands", OnlyHands);
    Node& layer = kit::Box(canvas, "Tutorial", Place::Fill());
    auto& order = layer.Add<Canvas>();
    order.overrideSorting = true;
    order.sortingOrder = kOverlayOrder;
    auto& element = layer.Add<UIElement>();
    element.name = "Tutorial";
    element.category = kCategory;
    element.visibleAtStart = true;
    auto& controller = layer.Add<TutorialController>();

    Image& block = kit::Fill(layer, "ScreenBlock", kClear, Place::Fill(-400));
    // Nearly transparent but still a tap target, so once activated it can stop input without
    // visibly darkening the screen. It starts inactive.
    block.raycastTarget = true;
    block.GetNode().SetActive(false);
    controller.tutorialScreenBlock = block.GetNode();
    controller.screenBlockColor = kBlack;

    // The order is a contract with the controller: index 0 is below, 1 above, 2 left and 3 right.
    // Reordering the names would put a band in the wrong slot of _shade.
    static constexpr const char* kBands[] = {"ShadeBelow", "ShadeAbove", "ShadeLeft", "ShadeRight"};
    for (std::size_t i = 0; i < std::size(kBands); ++i) {
        Image& band = kit::Fill(layer, kBands[i], kShade, Place::Center({0, 0}, {10, 10}));
        // The bands catch taps while the rim, made by TutorialPicture, does not, so taps beside
        // the lit space stop and taps inside it reach the page.
        band.raycastTarget = true;
        band.GetNode().SetActive(false);
        controller._shade[i] = band.GetNode();
    }
    Image& rim = TutorialPicture(layer, "ClickSpace", "space_frame", Place::Center({0, 0}, {10, 10}));
    rim.preserveAspect = false;
    rim.GetNode().SetActive(false);
    controller.tutorialClickSpace = rim.GetNode();
    BuildBubble(layer, controller);
    BuildHand(canvas, controller);
    LinkTutorialToScreens(layer, controller);
}

}  // namespace sr::scenes
