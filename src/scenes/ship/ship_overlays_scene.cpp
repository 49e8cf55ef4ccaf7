// The home ship's windows that show over every page: the room-completed window, the prize banner, the crew's
// dialogue overlay and the layer the stars of an upgrade fly on.

#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_project.h"
#include "config/records/m_ship.h"
#include "engine/animation/particles.h"
#include "engine/assets/assets.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/shrink_fit.h"
#include "scenes/main/live_text.h"
#include "scenes/meta/meta_kit.h"
#include "scenes/ship/cut_scene_controller.h"
#include "scenes/ship/cut_scene_script.h"
#include "scenes/ship/home_ship_scene.h"
#include "scenes/ship/room_completed.h"
#include "scenes/ship/ship_rooms_view.h"
#include "scenes/ship/ship_ui.h"
#include "ui/widgets/layout_widgets.h"

namespace sr {

namespace {

using kit::Place;

constexpr Vec2 kWindowSize{940, 1120};
constexpr Vec2 kRoomPicture{250, 180};
constexpr Vec2 kCompletedPicture{420, 300};
constexpr Vec2 kAvatarSize{170, 170};
constexpr Vec2 kPortraitSize{300, 500};
// Both the side portraits and the name tags are placed by this one distance, so a changed value
// moves each tag along with the portrait under it.
constexpr float kPortraitX = 330;
constexpr float kPortraitY = 120;
constexpr Vec2 kShadowSize{220, 60};
constexpr Vec2 kBubbleSize{1000, 300};
// Centred 330 from the middle, a tag 380 wide runs from 140 to 520: the two tags stay 280 apart
// and each stands 20 past the edge of the 1000 wide bubble.
constexpr Vec2 kNameTag{380, 96};
constexpr Vec2 kBannerSize{760, 620};
constexpr Seconds kSlide{0.3};
constexpr int kRooms = 14;
constexpr int kBurstCount = 50;
constexpr float kBurstSpeed = 650;
constexpr Color kSparkGold = Color::Hex(0xffe27a);
constexpr float kConfettiTop = 470;
constexpr float kConfettiRate = 14;

// `from` serves both directions: the element comes in from that offset with a small overshoot and
// leaves towards it again, fading over the same 0.3 seconds.
void Slide(UIElement& element, Vec2 from) {
    element.inAnimations = {{UIAnimation::Kind::Move, from, 0, kSlide, Seconds{0}, Ease::OutBack},
                            {UIAnimation::Kind::Fade, {}, -1, kSlide, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Move, from, 0, kSlide, Seconds{0}, Ease::InQuad},
                             {UIAnimation::Kind::Fade, {}, -1, kSlide, Seconds{0}, Ease::InQuad}};
    element.disableWhenHidden = true;
}

// The picture of a finished room: its walls and pieces at the top level.
SpritePtr RoomPicture(int number) {
    // Null stands for "no picture", either because the project isn't loaded yet or because it has
    // fewer rooms than asked for. `number` must not be negative.
    if (!GameModel::Project || number >= int(GameModel::Project->Rooms.size())) return nullptr;
    // Level 5 is the state in which ShipRoomsView shows the walls of a room already left behind;
    // it has to follow `kLevels` there if the number of levels changes.
    return Assets::GetSprite("room_" + GameModel::Project->Rooms[std::size_t(number)]->Id + "/walls_5");
}

// Returns the inner image, not the frame, so that a caller swaps the room's picture while the dark
// border stays. The inner node carries the plain name and the border adds "Frame" to it; `name` is
// moved from only after the border has used it.
Image& Framed(Node& parent, std::string name, const Place& place) {
    Image& frame = kit::Picture(parent, name + "Frame", "plaque_dark", place);
    Node& node = kit::Box(frame.GetNode(), std::move(name), Place::Fill(10));
    auto& image = node.Add<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

// Gold sparks burst from the finished room as the window springs in and confetti keeps falling over it; both go
// with the window.
void Celebrate(UIElement& window, Node& body) {
    ParticleSystem& burst =
        scenes::Sparkles(body, "Burst", Place::Center({0, 110}, {10, 10}), kBurstCount, kBurstSpeed, kSparkGold);
    // The strip the confetti falls from is 940 - 80 = 860 wide, 40 short of the panel on either
    // side.
    ParticleSystem& confetti = scenes::Confetti(body, "Confetti", Place::Center({0, kConfettiTop}, {10, 10}),
                                                kWindowSize.x - 80, kConfettiRate, 2.0f, 2.8f);
    confetti.playOnEnable = false;
    // Runs on unscaled time, so a slowed or stopped game clock doesn't hold the confetti in the
    // air.
    confetti.unscaledTime = true;
    Node& fall = confetti.GetNode();
    // Under the texts and buttons, over the panel.
    burst.GetNode().SetSiblingIndex(0);
    // Taking index 0 after the burst did pushes the burst up to 1, so the confetti is drawn first
    // and the sparks over it.
    fall.SetSiblingIndex(0);
    // Both start switched off and are handed to the visibility check on the window's own node.
    for (Node* node : {&burst.GetNode(), &fall}) node->SetActive(false);
    window.GetNode().Add<ParticleSystemVisibilityCheck>()._particles = {&burst, &confetti};
}

void BuildRoomCompleted(Node& canvas, Node& flows) {
    kit::Window window =
        kit::PopupWindow(canvas, "CompleteRoom", "Main", kWindowSize, MUtil::Tr("CompleteRoom.Header"));
    // The flow lives on a node that stays active, so it hears the prize while the window is hidden.
    auto& view = flows.Add<UIRoomCompleted>();
    view._ui = *window.element;
    // The window goes on only through its button.
    window.close->GetNode().SetActive(false);
    Node& body = *window.body;
    view._title = kit::Title(body, "Title", Place::Center({0, 455}, {820, 96}), "", 54);
    view._avatar = kit::Picture(body, "Captain", "plaque_cream", Place::Center({0, 345}, kAvatarSize));
    view._avatar->preserveAspect = true;
    view._completedRoom = Framed(body, "CompletedRoom", Place::Center({0, 110}, kCompletedPicture));
    // The previous room on the left and the next on the right share the star's height, so the
    // three read as one row under the finished room.
    view._prevRoom = Framed(body, "PrevRoom", Place::Center({-280, -160}, kRoomPicture));
    view._nextRoom = Framed(body, "NextRoom", Place::Center({280, -160}, kRoomPicture));
    kit::Picture(body, "Arrow", "icon_star", Place::Center({0, -160}, {80, 82}));
    view._share = kit::Body(body, "ShareText", Place::Center({-120, -305}, {560, 80}), "", 30);
    view._shareButton = kit::TextButton(body, "Share", kit::Tone::Blue, Place::Center({300, -305}, {240, 96}),
                                        MUtil::Tr("Share.Button"), 40);
    view._next = kit::TextButton(body, "Next", kit::Tone::Green, Place::Bottom(30, {420, 120}),
                                 MUtil::Tr("CompleteRoom.Next"), 52);
    // The index in `_roomImages` is the room's number, so a missing picture is pushed as null and
    // not skipped: with 12 rooms in the project, entries 12 and 13 are null. The project has to be
    // loaded before this runs, or all 14 stay null.
    for (int number = 0; number < kRooms; ++number) view._roomImages.push_back(RoomPicture(number));
    Celebrate(*window.element, body);
}

void BuildPrizeBanner(Node& canvas, Node& flows) {
    Node& root = kit::Box(canvas, "ClaimYouChestBanner", Place::Fill());
    root.Add<Canvas>();
    // The shade reaches 400 past each edge, more than the 300 the banner slides, so no bare strip
    // shows while it moves. As a raycast target it also keeps taps from the page below.
    kit::Fill(root, "Shade", kit::colors::kShade, Place::Fill(-400)).raycastTarget = true;
    auto& banner = flows.Add<ClaimYouChestBanner>();
    auto& element = root.Add<UIElement>();
    element.name = "ClaimYouChestBanner";
    element.category = "Main";
    Slide(element, {0, -300});
    banner._ui = element;
    Node& panel = kit::Plaque(root, "Panel", Place::Center({0, 0}, kBannerSize));
    // 760 + 100 = 860 wide, so the ribbon's ends stick out 50 on each side of the panel.
    kit::Ribbon(panel, "Ribbon", Place::Top(40, {kBannerSize.x + 100, 150}), MUtil::Tr("CompleteRoom.Prize"));
    Node& chest = kit::Box(panel, "Chest", Place::Center({0, 30}, {340, 300}));
    auto& image = chest.Add<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    banner._chest = image;
    banner._claim = kit::TextButton(panel, "Claim", kit::Tone::Gold, Place::Bottom(40, {380, 120}),
                                    MUtil::Tr("CompleteRoom.Claim"), 52);
}

// Builds one speaker's tag on the bubble's top edge and the pointer on its bottom edge, both at
// `x`. The nodes go out through `tag` and `arrow` and the label is returned for the name. Both
// pointers are called "Arrow", so they are told apart by these refs and not by a search.
Label& NameTag(Node& parent, std::string name, float x, Ref<Node>& tag, Ref<Node>& arrow) {
    Node& node = kit::Box(parent, std::move(name), Place::Top(kNameTag.y / 2 - 10, kNameTag));
    // Place::Top takes no sideways offset, so the position is set again with `x`; the height, 96 /
    // 2 - 10 = 38, must match the line above.
    node.SetAnchoredPosition({x, kNameTag.y / 2 - 10});
    kit::Picture(node, "Plate", "button_gold", Place::Fill());
    Label& text = kit::Title(node, "Name", Place::Fill(8), "", 40);
    tag = node;
    Image& pointer = kit::Picture(parent, "Arrow", "plaque_cream", Place::Bottom(-30, {60, 60}));
    pointer.GetNode().SetAnchoredPosition({x, -30});
    // A square turned by 45 degrees stands on its corner, and that corner makes the pointer's tip
    // below the bubble.
    pointer.GetNode().SetRotation(45);
    // Drawn before the bubble's other children, so the pointer never covers the text or a tag.
    pointer.GetNode().SetAsFirstSibling();
    arrow = pointer.GetNode();
    return text;
}

void BuildCutSceneOverlay(Node& canvas, Node& flows) {
    Node& root = kit::Box(canvas, "CutScene", Place::Fill());
    root.Add<Canvas>();
    // The whole screen takes the tap that moves the dialogue on; named so that the ship's swipe ignores it.
    Image& shade = kit::Fill(root, "block", Color::Hex(0x0d1430, 0.45f), Place::Fill(-400));
    shade.raycastTarget = true;
    auto& controller = flows.Add<CutSceneController>();
    // The bar and the tabs are looked up once, here, so they must already be on the canvas; one
    // that isn't found is simply left out of the controller.
    if (Node* bar = canvas.FindDeep("NavBar")) controller._bottomBar = *bar;
    for (const char* tab : {"SwitchRooms", "SwitchEngine"}) {
        if (Node* control = canvas.FindDeep(tab)) controller._pageControls.push_back(*control);
    }
    auto& element = root.Add<UIElement>();
    element.name = "CutScene";
    element.category = "Homeship";
    Slide(element, {0, -200});
    controller._overlay = element;
    controller._script = ShipCutScenes();
    // A name without a portrait address gives null and no sprite is asked for.
    controller._portrait = [](const std::string& name) -> SpritePtr {
        const std::string address = PortraitAddress(name);
        return address.empty() ? nullptr : Assets::GetSprite(address);
    };
    // The ship page is looked up at each call and not captured, so the page may be built after
    // this overlay; without it the camera request does nothing.
    controller._moveCamera = [](int cabin) {
        if (ShipUI::Instance && ShipUI::Instance->_rooms) ShipUI::Instance->_rooms->GoToRoom(cabin);
    };
    auto& tap = shade.GetNode().Add<Button>();
    tap.target = shade;
    tap.AddListener(controller, [&controller] { controller.NextPhrase(); });

    // The portraits and their bubble shrink with the ship in a short window, so that they stay under its rooms.
    Node& fit = kit::Box(root, "Fit", Place::Fill());
    fit.Add<kit::ShrinkFit>();
    Node& stage = kit::Box(fit, "Stage", Place::Bottom(kPortraitY, {1080, kPortraitSize.y}));
    const float xs[] = {-kPortraitX, 0, kPortraitX};
    const char* names[] = {"FirstNpc", "SecondNpc", "ThirdNpc"};
    for (std::size_t i = 0; i < 3; ++i) {
        // The crew's pictures hold no shadow of their own: each portrait stands on one, drawn before it.
        const Place floor{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {xs[i], -kShadowSize.y / 2}, kShadowSize};
        Image& shadow = kit::Picture(stage, std::string(names[i]) + "Shadow", "shadow", floor);
        shadow.raycastTarget = false;
        controller._shadows[i] = shadow.GetNode();
        Node& node = kit::Box(stage, names[i], Place::Center({xs[i], 0}, kPortraitSize));
        // With the pivot at the feet, scaling keeps them on the floor, and the mirrored third
        // portrait turns in its place.
        node.SetPivot({0.5f, 0});
        // The node hangs from the stage's centre, so -500 / 2 = -250 brings the feet down to the
        // stage's bottom line.
        node.SetAnchoredPosition({xs[i], -kPortraitSize.y / 2});
        auto& image = node.Add<Image>();
        image.preserveAspect = true;
        // The portraits let taps through to the shade, so a tap on a speaker moves the dialogue on
        // too.
        image.raycastTarget = false;
        controller._npcs[i] = image;
    }
    // The third portrait faces the others.
    controller._npcs[2]->GetNode().SetScale({-1, 1});

    // The bubble's offset is 120 + 500 + 30 = 650, which leaves a gap of 30 over the portraits'
    // boxes.
    Image& bubble =
        kit::Picture(fit, "Bubble", "plaque_cream", Place::Bottom(kPortraitY + kPortraitSize.y + 30, kBubbleSize));
    Node& bubbleNode = bubble.GetNode();
    controller._bubbleText = kit::Body(bubbleNode, "Text", Place::Fill(36), "", 42);
    controller._firstNameTagText =
        NameTag(bubbleNode, "FirstNameTag", -kPortraitX, controller._firstNameTag, controller._firstBubbleArrow);
    // The second tag stands over the third portrait, as tags count the bubble's sides; the middle
    // portrait has none of its own.
    controller._secondNameTagText =
        NameTag(bubbleNode, "SecondNameTag", kPortraitX, controller._secondNameTag, controller._secondBubbleArrow);
    // Added to the root after the shade and outside the shrinking box, so it lies over the shade,
    // takes its own taps and keeps its size in a short window.
    Button& skip = kit::TextButton(root, "Skip", kit::Tone::Grey, Place::TopRight({-150, -84}, {240, 96}),
                                   MUtil::Tr("CutScene.Skip"), 40);
    skip.AddListener(controller, [&controller] { controller.Skip(); });
}

}  // namespace

// Call it once the page and its header are on the canvas, because the builders search there for
// nodes they don't make.
void BuildShipOverlays(Node& canvas) {
    // An empty node of no size that carries the three flow components, apart from the windows they
    // drive.
    Node& flows = kit::Box(canvas, "ShipFlows", Place::Center({0, 0}, {0, 0}));
    BuildCutSceneOverlay(canvas, flows);
    BuildRoomCompleted(canvas, flows);
    BuildPrizeBanner(canvas, flows);
    Node& stars = kit::Box(canvas, "FlyingStars", Place::Fill());
    stars.Add<Canvas>();
    ShipRoomsView::StarsLayer = stars;
    // Without a star counter on the canvas the target stays empty; FlyStar then skips its own
    // flight, and the StarShown signal at the flight's end with it.
    ShipRoomsView::StarsTarget = canvas.FindDeep("StarsCount");
}

}  // namespace sr
