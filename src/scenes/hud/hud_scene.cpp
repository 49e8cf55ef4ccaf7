#include "scenes/hud/hud_scene.h"

#include "engine/assets/assets.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/hud/hud_art.h"
#include "scenes/kit/kit.h"
#include "session/ui_avatar_fb.h"
#include "tutorial/tutorial_targets.h"
#include "ui/hud/ui_player_data.h"
#include "ui/hud/ui_text_grossing.h"
#include "ui/social/personalization.h"

namespace sr::scenes {

using kit::Place;

namespace {

constexpr float kBarHeight = 170;
constexpr float kPillHeight = 76;
constexpr float kRowY = -72;  // centre line of the pills below the canvas top
constexpr float kNumberSize = 46;
constexpr Seconds kSlide{0.25};

Node& Pill(Node& parent, std::string name, float left, float width) {
    return HudPicture(parent, std::move(name), "pill", Place::TopLeft({left + width / 2, kRowY}, {width, kPillHeight}))
        .GetNode();
}

Label& Number(Node& pill, std::string name, float left, float width) {
    Label& label =
        kit::Title(pill, std::move(name), {{0, 0}, {0, 1}, {0, 0.5f}, {left, 2}, {width, -10}}, "0", kNumberSize);
    return label;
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
    hud.defaultBorder = &HudPicture(avatar, "Default", "avatar_default", Place::Fill()).GetNode();
    hud.vipBorder = &HudPicture(avatar, "Vip", "avatar_vip", Place::Fill()).GetNode();
    hud.vipBorder->SetActive(false);
    Image& face = kit::Picture(avatar, "Face", "glow", Place::Fill(18));
    face.SetSprite(Assets::GetSprite("avatars/default"));
    face.preserveAspect = true;
    face.raycastTarget = true;  // the face takes the tap for its avatar
    auto& own = avatar.Add<UIAvatarFB>();
    own._img = &face;
    own._defaultImage = face.sprite;
    own._own = true;
    Node& badge = kit::Badge(avatar, "NewAvatars", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-12, -12}, {58, 58}}, 1);
    auto& notify = badge.Add<PersonalizationNotify>();
    notify._root = &badge;
    notify._counter = badge.FindChild("Count")->Get<Label>();

    // Coins: a counting number that swells as it rises, and the plus that leads to the shop.
    Node& gold = Pill(header, "Gold", 186, 360);
    hud.goldObject = &gold;
    kit::Picture(gold, "Coin", "icon_coin", Place::Center({-150, 0}, {86, 86}));
    Label& coins = Number(gold, "Coins", 54, 240);
    auto& counter = coins.GetNode().Add<UITextGrossing>();
    counter.text = &coins;
    hud.money = &counter;
    hud.moneyBump = &coins.GetNode();
    HudButton(gold, "CoinsPlus", "button_plus", Place::Center({158, 2}, {72, 78}));

    // Stars.
    Node& stars = Pill(header, "Stars", 574, 160);
    hud.starsObject = &stars;
    kit::Picture(stars, "Star", "icon_star", Place::Center({-46, 2}, {82, 84}));
    hud.starsCount = &Number(stars, "StarsCount", 80, 76);

    // Shield pips: three, and a fourth whose slot shows only with a subscription, in place of the plus.
    Node& shieldsPill = Pill(header, "Shields", 748, 226);
    hud.shieldObject = &shieldsPill;
    constexpr float kPip = 58;
    for (int i = 0; i < 4; ++i) {
        const Vec2 at{-80 + 50.0f * static_cast<float>(i), 0};
        Node& slot = kit::Box(shieldsPill, "Slot" + std::to_string(i), Place::Center(at, {kPip, kPip}));
        kit::Picture(slot, "Empty", "icon_shield", Place::Fill()).GetNode().SetAlpha(0.25f);
        hud.shields.push_back(&kit::Picture(slot, "Pip", "icon_shield", Place::Fill()).GetNode());
    }
    hud.shieldsPlus = &HudButton(shieldsPill, "ShieldsPlus", "button_plus", Place::Center({74, 2}, {60, 66})).GetNode();

    return HudButton(header, "Menu", "button_menu", Place::TopLeft({1030, -78}, {88, 88}));
}

}  // namespace sr::scenes
