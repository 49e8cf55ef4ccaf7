#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/assets/assets.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/side_column.h"
#include "scenes/main/live_text.h"
#include "scenes/raid/raid_look.h"
#include "scenes/raid/raid_scenes.h"
#include "session/ui_avatar_fb.h"
#include "slot/raids/show_target.h"

namespace sr {

namespace {

using kit::Place;
using namespace std::chrono_literals;

constexpr Vec2 kCardSize{230, 270};
// The line of what the bet multiplies stands over the card, a little apart from its edge; the right column keeps
// the same room over the card's box.
constexpr Vec2 kWinLineSize{220, 64};
constexpr float kWinLineGap = 10;
// The target's coins along the card's foot: the coin, then the number from `kMoneyLeft` (off the card's centre).
constexpr Vec2 kCoinSize{44, 44};
constexpr float kCoinGap = 6;
constexpr float kMoneyLeft = -50;
constexpr Vec2 kMoneySize{150, 56};
constexpr float kMoneyBottom = 8;
constexpr Seconds kFlipOut{0.3};
constexpr Seconds kFlat{1.2};
constexpr Seconds kFlipIn{0.3};
constexpr float kEffectScale = 1.5f;

UIAvatarFB& Avatar(Node& parent, const Place& place) {
    Image& face = raid_look::Picture(parent, "Avatar", "hud/avatar_default", place);
    auto& avatar = face.GetNode().Add<UIAvatarFB>();
    avatar._img = &face;
    avatar._defaultImage = face.sprite;
    return avatar;
}

// The card turns edge-on while the next target is drawn and turns back with it.
void FlipClip(Node& card) {
    if (!card.ActiveInHierarchy()) return;  // a target that changes unseen needs no clip
    StopTweens(card);
    card.SetScale({1, 1});
    Animate(card).Scale({0, 1}, kFlipOut).Ease(Ease::InQuad).Wait(kFlat).Scale({1, 1}, kFlipIn).Ease(Ease::OutBack);
}

}  // namespace

void BuildTargetCard(Node& page, Ref<ShowTarget>& slot) {
    // The lowest of the page's right column, beside the spin button.
    Node& place = kit::SideWidget(page, "Target", kCardSize);
    Button& tap = kit::PictureButton(place, "TargetCard", "plaque_dark", Place::Fill());
    Node& card = tap.GetNode();
    auto& show = place.Add<ShowTarget>();
    slot = show;
    scenes::Live(kit::Body(card, "Title", Place::Top(-8, {210, 40}), "", 32), "SlotMachine.Target.Title").color =
        Color::White();
    show._icon = Avatar(card, Place::Top(-50, {110, 110}));
    Label& name = kit::Body(card, "Name", Place::Top(-165, {214, 44}), "", 36);
    name.color = Color::White();
    show._name = name;
    // The coin leads the number, which starts right after it and shrinks to the card's width when long.
    Image& coin = kit::Picture(card, "Coin", "icon_coin", Place::Bottom(kMoneyBottom + 6, kCoinSize));
    coin.raycastTarget = false;
    coin.GetNode().SetAnchoredPosition({kMoneyLeft - kCoinSize.x / 2 - kCoinGap, kMoneyBottom + 6});
    Label& money = kit::Title(card, "Money", Place::Bottom(kMoneyBottom, kMoneySize), "", 42);
    money.color = Color::Hex(0xffd447);
    money.SetAlign(TextAlign::Left);
    money.GetNode().SetAnchoredPosition({kMoneyLeft + kMoneySize.x / 2, kMoneyBottom});
    show._money = money;
    show._bet = raid_look::WinLine(place, Place::Top(kWinLineSize.y + kWinLineGap, kWinLineSize), 34);
    Node* flipped = &card;
    Animator* effect = &raid_look::TargetChangeEffect(place, Place::Center({0, 0}, kCardSize * kEffectScale));
    show._animation = [flipped, effect] {
        if (!flipped->ActiveInHierarchy()) return;
        FlipClip(*flipped);
        effect->Play("Change");
    };

    Node& popup = kit::Box(page, "TargetHintPopup", {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-300, 760}, {560, 330}});
    auto& hint = place.Add<TargetHintPopup>();
    hint._window = popup;
    Button& shade = kit::PictureButton(popup, "Frame", "plaque_dark", Place::Fill());
    hint._icon = Avatar(shade.GetNode(), Place::TopLeft({80, -80}, {110, 110}));
    Label& text = kit::Body(shade.GetNode(), "Text", Place::TopRight({-180, -90}, {330, 150}), "", 28);
    text.color = Color::White();
    scenes::Live(text, "SlotMachine.Target.Hint");
    Button& toRace =
        kit::TextButton(shade.GetNode(), "TargetToRace", kit::Tone::Green, Place::Bottom(24, {300, 100}), "", 40);
    scenes::Live(*toRace.GetNode().GetInChildren<Label>(true), "SlotMachine.Target.ToRace");
    TargetHintPopup* shown = &hint;
    shade.AddListener(shade, [shown] { shown->Hide(); });
    toRace.AddListener(toRace, [shown] { shown->GoToRace(); });
    tap.AddListener(tap, [shown] { shown->Show(); });
    popup.SetActive(false);
}

}  // namespace sr
