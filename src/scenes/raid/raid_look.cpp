/*
 * Builds the shared parts of the raid screens on nodes the callers pass in: UI elements with their
 * ways in and out, pictures, panels, the win line and the glow behind a changing target. Panel
 * gets its motion from Element, and TargetChangeEffect its pictures from Picture. What comes back
 * is the node or component the caller goes on with; no state is kept between calls.
 */
#include "scenes/raid/raid_look.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "slot/raids/target_animation_event_reciever.h"

namespace sr::raid_look {

namespace {
constexpr Seconds kSpringIn{0.35};
constexpr Seconds kFadeIn{0.25};
constexpr Seconds kFadeOut{0.25};
constexpr Seconds kDropIn{0.45};
// A card's change lasts its turn edge-on, the time it shows no one and its turn back.
constexpr float kChangeLength = 1.8f;
constexpr float kChangeGlowAlpha = 0.85f;
constexpr float kChangeSwell = 1.15f;
constexpr Seconds kRayTurn{6};
constexpr Color kWinColor = Color::Hex(0xe8452c);
// The word takes the line's left part, the multiplier the rest; they meet in the middle as one line.
constexpr float kWinWordShare = 0.6f;
constexpr float kWinInset = 6;
constexpr float kWinGap = 6;  // half the space between the word and the multiplier
}  // namespace

UIElement& Element(Node& node, std::string name, std::string category, Motion motion, Seconds autoHide) {
    node.Add<Canvas>();
    auto& element = node.Add<UIElement>();
    element.name = std::move(name);
    element.category = std::move(category);
    // The motion picks only the way in. Each case has the same fade in, to which Spring adds a
    // scale and Drop a move, and the way out below is one fade for all three.
    switch (motion) {
        case Motion::Spring:
            element.inAnimations = {{UIAnimation::Kind::Scale, {-0.4f, -0.4f}, 0, kSpringIn, Seconds{0}, Ease::OutBack},
                                    {UIAnimation::Kind::Fade, {}, -1, kFadeIn, Seconds{0}, Ease::OutQuad}};
            break;
        case Motion::Fade:
            element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, kFadeIn, Seconds{0}, Ease::OutQuad}};
            break;
        case Motion::Drop:
            element.inAnimations = {{UIAnimation::Kind::Move, {0, 240}, 0, kDropIn, Seconds{0}, Ease::OutBack},
                                    {UIAnimation::Kind::Fade, {}, -1, kFadeIn, Seconds{0}, Ease::OutQuad}};
            break;
    }
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, kFadeOut, Seconds{0}, Ease::InQuad}};
    // The node is disabled along with hiding, so whatever must run while the element is away has
    // to sit on another node, as the raid toast's watcher does.
    element.disableWhenHidden = true;
    element.autoHide = autoHide;
    return element;
}

Image& Picture(Node& parent, std::string name, std::string_view sprite, const kit::Place& place) {
    return kit::AtlasPicture(parent, std::move(name), std::string(sprite), place);
}

Node& Panel(Node& parent, std::string name) {
    // The box takes the name first, since the next line moves it into the element.
    Node& node = kit::Box(parent, name, kit::Place::Fill());
    Element(node, std::move(name), "Main", Motion::Fade);
    return node;
}

Label& WinLine(Node& parent, const kit::Place& place, float textSize) {
    Image& plaque = kit::Picture(parent, "WinLine", "plaque_cream", place);
    plaque.preserveAspect = false;
    plaque.raycastTarget = false;
    Node& line = plaque.GetNode();
    Label& word = scenes::Live(
        kit::Title(line, "Word",
                   {{0, 0}, {kWinWordShare, 1}, {0.5f, 0.5f}, {-kWinGap / 2, 0}, {-kWinInset - kWinGap, -kWinInset}},
                   "", textSize),
        "SlotMachine.Target.Win");
    word.color = kWinColor;
    word.SetAlign(TextAlign::Right);
    Label& bet = kit::Title(
        line, "Bet", {{kWinWordShare, 0}, {1, 1}, {0.5f, 0.5f}, {kWinGap / 2, 0}, {-kWinInset - kWinGap, -kWinInset}},
        "", textSize);
    bet.color = kWinColor;
    bet.SetAlign(TextAlign::Left);
    return bet;
}

Animator& TargetChangeEffect(Node& holder, const kit::Place& place) {
    Node& effect = kit::Box(holder, "ChangeEffect", place);
    effect.SetAsFirstSibling();
    Node& rays = raid_look::Picture(effect, "Rays", "kit/glow", kit::Place::Fill()).GetNode();
    Animate(rays).Rotate(360, kRayTurn).Loop();
    raid_look::Picture(effect, "Sparkle", "kit/sparkle",
                       kit::Place::Center({0, 0}, {place.size.x * 0.5f, place.size.x * 0.5f}));
    effect.SetActive(false);

    auto& clips = holder.Add<Animator>();
    Clip rest;
    rest.loop = true;
    // Idle holds Active at 0, so the effect stays off at rest. The tracks find the node by the
    // name given to the box above, so the two must match.
    rest.tracks = {{"ChangeEffect", Channel::Active, Curve::Constant(0), {}}};
    clips.AddState("Idle", std::move(rest));
    Clip change;
    change.length = kChangeLength;
    // Over 1.8 seconds the scale goes from 0.6 up to 1.15 at 0.9 and down to 0.8, while the alpha
    // reaches 0.85 at 0.25, holds it until 1.5 and is back at 0 at the end.
    const Curve swell = Curve::Smooth({{0, 0.6f}, {kChangeLength / 2, kChangeSwell}, {kChangeLength, 0.8f}});
    change.tracks = {
        {"ChangeEffect",
         Channel::Alpha,
         Curve::Lines(
             {{0, 0}, {0.25f, kChangeGlowAlpha}, {kChangeLength - 0.3f, kChangeGlowAlpha}, {kChangeLength, 0}}),
         {}},
        {"ChangeEffect", Channel::ScaleX, swell, {}},
        {"ChangeEffect", Channel::ScaleY, swell, {}}};
    // No track of this clip touches Active; the events at its two ends call the receiver instead,
    // which is given the effect's node. Their names must match those compared in the subscription
    // below.
    change.events = {{0, "StartEffect", {}, 0}, {kChangeLength, "DisableEffect", {}, 0}};
    clips.AddState("Change", std::move(change));
    clips.AddTransition({"Change", "Idle", {}, {}, true, true});

    auto& reciever = holder.Add<TargetAnimationEventReciever>();
    reciever.Effect = effect;
    TargetAnimationEventReciever* heard = &reciever;
    clips.clipEvent.Subscribe(reciever, [heard](const ClipEvent& event) {
        if (event.name == "StartEffect") heard->StartEffect();
        if (event.name == "DisableEffect") heard->DisableEffect();
    });
    return clips;
}

}  // namespace sr::raid_look
