/*
 * Builds the screen on which a chest opens and its contents are shown, along with the pictures
 * that fly to the HUD and the VIP banners. ChestController receives references to the parts and is
 * driven from two sides: by events inside the animation clips, which report that the chest has
 * opened or a card has turned, and by taps on an area over the whole screen. ChestManager gets the
 * flights. Clips find the nodes they move by name, so names of nodes, tracks and events have to
 * agree across the functions here.
 */
#include <array>
#include <string>

#include "config/m_util.h"
#include "config/records/enum_names.h"
#include "config/records/game_enums.h"
#include "engine/animation/animator.h"
#include "engine/animation/particles.h"
#include "engine/assets/assets.h"
#include "engine/scene/drawable.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_controller.h"
#include "meta/chests/chest_items_effect.h"
#include "meta/chests/chest_manager.h"
#include "meta/chests/item_to_hud.h"
#include "meta/collections/collection_cards_vfx_controller.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "scenes/meta/meta_kit.h"
#include "scenes/meta/meta_scenes.h"

namespace sr::scenes {

namespace {

using kit::Place;

constexpr Color kShade = Color::Hex(0x0d1430, 0.82f);
constexpr Color kVipShade = Color::Hex(0x0d1430, 0.35f);
// Invisible, yet a drawable that takes taps needs some alpha.
constexpr Color kTapColor = Color::Hex(0x000000, 0.01f);
constexpr Vec2 kChestSize{560, 500};
// The chest stands below the centre and the items above it. The tap hint is derived from this
// value too: -330 - 250 - 60 puts its centre at -640.
constexpr float kChestY = -330;
constexpr Vec2 kItemSize{400, 400};
constexpr float kItemY = 240;
constexpr float kCardsY = 60;
constexpr Vec2 kCardSize{300, 410};
constexpr Vec2 kFlightSize{120, 120};
constexpr Vec2 kVipBannerSize{760, 460};
constexpr Vec2 kVipCoinsSize{200, 200};
constexpr Seconds kVipBannerOnScreen{1.8};
// Shared by the flights that Flight() makes.
constexpr Seconds kFlightDelay{0.05};
// One layout is built in advance for each count up to this one, so a larger hand of cards would
// have no layout.
constexpr int kMaxCards = 9;
constexpr float kRevealStagger = 0.18f;
constexpr Color kSparkColor = Color::Hex(0xfff2a8);

// Rays that turn slowly behind whatever is being given.
void Glow(Node& parent, float size) {
    // The name matters: the opening clips fade a child called "Glow".
    Node& rays = kit::Box(parent, "Glow", Place::Center({0, 0}, {size, size}));
    auto& image = rays.Add<Image>();
    image.SetSprite(Assets::GetSprite("chests/rays"));
    // Keeps the large rays from catching taps meant for what lies around them.
    image.raycastTarget = false;
    rays.SetAlpha(0.8f);
    auto& spin = rays.Add<Animator>();
    // The empty path stands for the node itself. The turn is linear and ends at -360, the same
    // angle as 0, so the loop has no visible seam.
    spin.AddState("Turn", Clip{12, true, {{"", Channel::Rotation, Curve::Lines({{0, 0}, {12, -360}}), {}}}, {}});
}

// Three ways for the chest to open: the quest chest hops and bursts, the grade and room prize drops in and bounces,
// any other chest shakes and springs.
Clip OpeningClip(int kind) {
    // `kind` shapes just the first second, while the chest is still closed. The swap to the open
    // chest and the events are common to the three, so they stay in step whichever is chosen.
    Clip clip;
    clip.length = 1.5f;
    std::vector<ClipTrack>& t = clip.tracks;
    switch (kind) {
        case 1:
            t.push_back({"Closed",
                         Channel::PositionY,
                         Curve::Smooth({{0, 0}, {0.3f, 90}, {0.55f, 0}, {0.8f, 50}, {1.0f, 0}}),
                         {}});
            t.push_back(
                {"Closed", Channel::ScaleX, Curve::Smooth({{0, 1}, {0.55f, 1.2f}, {0.7f, 0.9f}, {1.0f, 1.05f}}), {}});
            break;
        case 2:
            // Starts 700 above its resting place, lands at 0.45 s and bounces once to 60.
            t.push_back({"Closed",
                         Channel::PositionY,
                         Curve::Smooth({{0, 700}, {0.45f, 0}, {0.6f, 60}, {0.75f, 0}, {1.0f, 0}}),
                         {}});
            t.push_back(
                {"Closed", Channel::ScaleY, Curve::Smooth({{0, 1}, {0.45f, 0.8f}, {0.6f, 1.08f}, {0.8f, 1.0f}}), {}});
            break;
        // Kind 3 comes here, as would any other number.
        default:
            t.push_back({"Closed",
                         Channel::Rotation,
                         Curve::Lines({{0, 0}, {0.15f, 8}, {0.3f, -8}, {0.45f, 8}, {0.6f, -8}, {0.75f, 0}}),
                         {}});
            t.push_back({"Closed",
                         Channel::ScaleX,
                         Curve::Smooth({{0, 0.8f}, {0.75f, 1.0f}, {0.9f, 1.15f}, {1.0f, 1.0f}}),
                         {}});
            break;
    }
    // The closed picture fades out exactly while the open one fades in, from 1.0 to 1.1 s: at 1.05
    // both are at half. The glow begins with them and takes until 1.3.
    t.push_back({"Closed", Channel::Alpha, Curve::Lines({{0, 1}, {1.0f, 1}, {1.1f, 0}}), {}});
    t.push_back({"Glow", Channel::Alpha, Curve::Lines({{0, 0}, {1.0f, 0}, {1.3f, 0.85f}}), {}});
    t.push_back({"Opened", Channel::Alpha, Curve::Lines({{0, 0}, {1.0f, 0}, {1.1f, 1}}), {}});
    t.push_back({"Opened", Channel::ScaleX, Curve::Smooth({{1.0f, 0.7f}, {1.25f, 1.1f}, {1.5f, 1.0f}}), {}});
    t.push_back({"Opened", Channel::ScaleY, Curve::Smooth({{1.0f, 0.7f}, {1.25f, 1.1f}, {1.5f, 1.0f}}), {}});
    // "Burst" falls on the moment of the swap and "Opened" on the end of the clip. Moving the swap
    // means moving the first event as well. This "Opened" is an event name, unrelated to the node
    // of that name in the tracks.
    clip.events = {{1.0f, "Burst", {}, 0}, {1.5f, "Opened", {}, 0}};
    return clip;
}

// Closed and open pictures fill the same box, and the animator decides which is seen by their
// alpha.
void BuildChestArt(Node& screen, ChestController& controller) {
    Node& art = kit::Box(screen, "OpenedChest", Place::Center({0, kChestY}, kChestSize));
    auto& element = Element(art, "OpenedChest", "Chest");
    element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.2}, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Scale, {-0.3f, -0.3f}, 0, Seconds{0.3}, Seconds{0}, Ease::InBack},
                             {UIAnimation::Kind::Fade, {}, -1, Seconds{0.3}, Seconds{0}, Ease::InQuad}};
    Glow(art, 900);
    controller._closedChestImage = Art(art, "Closed", "chests/Default_closed", Place::Fill());
    controller._openedChestImage = Art(art, "Opened", "chests/Default_opened", Place::Fill());
    Sparkles(art, "Sparkles", Place::Center({0, 0}, {10, 10}), 40, 700, kSparkColor);
    auto& animator = art.Add<Animator>();
    // Keeps the open picture invisible while the chest waits, since it was made later and would
    // otherwise cover the closed one.
    animator.AddState("Idle", Clip{1, true, {{"Opened", Channel::Alpha, Curve::Constant(0), {}}}, {}});
    animator.AddState("Open_Chest_v1", OpeningClip(1));
    animator.AddState("Open_Chest_v2", OpeningClip(2));
    animator.AddState("Open_Chest_v3", OpeningClip(3));
    controller._chestAnimator = animator;
    auto* sparks = art.Find("Sparkles")->Get<ParticleSystem>();
    // The events are matched by text, so a name changed in OpeningClip and not here would go by
    // without a sound: no sparks, and no ArtOpened for the controller.
    animator.clipEvent.Subscribe(controller, [&controller, sparks](const ClipEvent& event) {
        if (event.name == "Burst") sparks->Play();
        if (event.name == "Opened") controller.ArtOpened();
    });
    element.onInStart.Subscribe(controller, [&controller] { controller.StartChestInAnimation(); });
}

// `type` names the node and the element, and in lower case it picks the picture: "Avatar" leads to
// "items/item_avatar". The icon is returned for the caller that needs to change it later.
Image& BuildItem(Node& screen, const std::string& type) {
    Node& node = kit::Box(screen, type, Place::Center({0, kItemY}, kItemSize));
    auto& element = Element(node, type, "Chest");
    // The item starts 570 below its place, -330 - 240, which is where the chest stands. It
    // therefore seems to spring out of it while growing and fading in.
    element.inAnimations = {
        {UIAnimation::Kind::Scale, {-0.6f, -0.6f}, 0, Seconds{0.4}, Seconds{0}, Ease::OutBack},
        {UIAnimation::Kind::Move, {0, kChestY - kItemY}, 0, Seconds{0.45}, Seconds{0}, Ease::OutBack},
        {UIAnimation::Kind::Fade, {}, -1, Seconds{0.2}, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Scale, {-0.5f, -0.5f}, 0, Seconds{0.25}, Seconds{0}, Ease::InQuad},
                             {UIAnimation::Kind::Fade, {}, -1, Seconds{0.25}, Seconds{0}, Ease::InQuad}};
    Glow(node, 820);
    Image& icon = Art(node, "Icon", "items/item_" + EnumText::Lower(type), Place::Fill());
    Sparkles(node, "Sparkles", Place::Center({0, 0}, {10, 10}), 18, 420, kSparkColor).playOnEnable = true;
    kit::Title(node, "Amount", Place::Center({0, -250}, {900, 120}), "", 96);
    return icon;
}

// Builds one card with its own reveal clip. `index` sets the delay and `scale` the final size,
// which is why both enter the clip's keys.
Node& BuildCard(Node& layout, int index, Vec2 at, float scale, ChestController& controller) {
    Node& card = kit::Box(layout, "Card" + std::to_string(index + 1), Place::Center(at, kCardSize));
    card.SetScale(scale);
    auto& vfx = card.Add<CollectionCardVFX>();
    Node& face = kit::Box(card, "Image_collection", Place::Fill());
    kit::Picture(face, "Frame", "plaque_cream", Place::Fill());
    Node& picture = kit::Box(face, "Icon_collection", Place::Center({0, 40}, {250, 250}));
    auto& image = picture.Add<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    vfx._image = image;
    vfx._title = kit::Body(face, "Title", Place::Center({0, -146}, {284, 110}), "", 34);
    Node& stars = kit::Box(face, "StarsGroup", Place::Center({0, 180}, {240, 56}));
    // Four stars at -84, -28, 28 and 84, added from left to right.
    for (int s = 0; s < 4; ++s) {
        vfx._stars.push_back(kit::Picture(stars, "Star" + std::to_string(s + 1), "icon_star",
                                          Place::Center({-84.0f + 56.0f * static_cast<float>(s), 0}, {52, 52}))
                                 .GetNode());
    }
    Node& isNew = kit::Box(face, "New", Place::Center({100, 170}, {130, 64}));
    kit::Picture(isNew, "Back", "button_red", Place::Fill());
    Live(kit::Title(isNew, "Text", Place::Fill(6), MUtil::Tr("Chest.Card.New"), 34), "Chest.Card.New");
    // Off until the "Revealed" event below calls CheckNew.
    isNew.SetActive(false);
    vfx._new = isNew;
    Sparkles(card, "Sparkles", Place::Center({0, 0}, {10, 10}), 16, 320, kSparkColor);
    // Each card turns over a moment after the one before it.
    const float start = kRevealStagger * static_cast<float>(index);
    auto& reveal = card.Add<Animator>();
    Clip clip;
    // The last key comes 0.5 after the start, so the clip runs on for 0.4 more.
    clip.length = start + 0.9f;
    // The width opens from almost nothing while the height is already at 60%, which looks like a
    // card turning. Both overshoot by a tenth and settle at `scale`, so a layout's smaller cards
    // do not end at full size.
    clip.tracks = {
        {"", Channel::Alpha, Curve::Lines({{0, 0}, {start, 0}, {start + 0.1f, 1}}), {}},
        {"",
         Channel::ScaleX,
         Curve::Smooth({{0, 0}, {start, 0.02f}, {start + 0.35f, scale * 1.1f}, {start + 0.5f, scale}}),
         {}},
        {"",
         Channel::ScaleY,
         Curve::Smooth(
             {{0, scale * 0.6f}, {start, scale * 0.6f}, {start + 0.35f, scale * 1.1f}, {start + 0.5f, scale}}),
         {}},
    };
    // For index 2 these fall at 0.36, 0.56 and 0.86 s. The last one coincides with the card
    // reaching its final size, so sparkles and the "New" mark wait for a readable card.
    clip.events = {{start, "CardIn", {}, 0}, {start + 0.2f, "Flip", {}, 0}, {start + 0.5f, "Revealed", {}, 0}};
    reveal.AddState("Reveal", std::move(clip));
    reveal.clipEvent.Subscribe(vfx, [&vfx, &controller](const ClipEvent& event) {
        if (event.name == "CardIn") controller.CardInAnimationSound();
        if (event.name == "Flip") controller.CardFlipAnimationSound();
        if (event.name == "Revealed") {
            vfx.CheckNew();
            vfx.PlayParticles();
        }
    });
    return card;
}

// Layout n shows n cards in rows of at most three, smaller as they grow in number.
void BuildCards(Node& screen, ChestController& controller) {
    Node& cards = kit::Box(screen, "Card", Place::Center({0, kCardsY}, {1080, 1300}));
    auto& element = Element(cards, "Card", "Chest");
    element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.15}, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Move, {0, 600}, 0, Seconds{0.35}, Seconds{0}, Ease::InBack},
                             {UIAnimation::Kind::Fade, {}, -1, Seconds{0.35}, Seconds{0}, Ease::InQuad}};
    // Layouts are added in rising order, so the one for n cards sits at index n - 1 of
    // _cardsVFXControllers.
    for (int n = 1; n <= kMaxCards; ++n) {
        Node& layout = kit::Box(cards, "Cards" + std::to_string(n), Place::Fill());
        auto& group = layout.Add<CollectionCardsVFXController>();
        // Four cards are the exception and form two rows of two; three to a row would leave one
        // alone.
        const int perRow = n <= 3 ? n : (n == 4 ? 2 : 3);
        // Division rounded up: 7 cards at 3 per row give (7 + 2) / 3 = 3 rows.
        const int rows = (n + perRow - 1) / perRow;
        const float scale = rows == 1 ? 1.0f : (rows == 2 ? 0.9f : 0.78f);
        const float dx = kCardSize.x * scale + 30;
        const float dy = kCardSize.y * scale + 30;
        for (int i = 0; i < n; ++i) {
            const int row = i / perRow;
            // The last row may be short and is centred by its own count. For n = 5 the scale is
            // 0.9 and dx is 300, so the second row holds two cards, at -150 and 150.
            const int inRow = std::min(perRow, n - row * perRow);
            const float x = (static_cast<float>(i % perRow) - static_cast<float>(inRow - 1) / 2) * dx;
            // Row 0 is the highest. With n = 5, dy is 399 and the rows lie at 199.5 and -199.5.
            const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * dy;
            group._setOfCards.push_back(BuildCard(layout, i, {x, y}, scale, controller).Get<CollectionCardVFX>());
        }
        layout.SetActive(false);
        controller._cardsVFXControllers.push_back(group);
    }
}

Ref<ItemToHUD> Flight(Node& layer, const std::string& name, const std::string& picture) {
    Node& holder = kit::Box(layer, name, Place::Fill());
    auto& flight = holder.Add<ItemToHUD>();
    flight._delay = kFlightDelay;
    // The picture sits at the height where the items are shown, so a flight takes off from the
    // item's place.
    flight._itemToHudAnimation = Art(holder, "Picture", picture, Place::Center({0, kItemY}, kFlightSize)).GetNode();
    return flight;
}

void BuildFlights(Node& canvas, ChestManager& manager) {
    Node& layer = kit::Box(canvas, "ChestFlights", Place::Fill());
    manager._coinAnimation = Flight(layer, "Coins", "kit/icon_coin");
    manager._fuelAnimation = Flight(layer, "Fuel", "items/item_fuel");
    manager._shieldAnimation = Flight(layer, "Shield", "kit/icon_shield");
    manager._energyAnimation = Flight(layer, "Energy", "kit/icon_lightning");
    manager._avatarAnimation = Flight(layer, "Avatar", "items/item_avatar");
    manager._bonusWheelAnimation = Flight(layer, "BonusWheel", "items/item_bonuswheel");
    manager._starAnimation = Flight(layer, "Star", "kit/icon_star");
    manager._foodAnimation = Flight(layer, "Food", "items/item_food");
    manager._expAnimation = Flight(layer, "Xp", "items/item_xp");
    manager._couponAnimation = Flight(layer, "Coupon", "items/item_coupon");
    // The HUD hands over its counters as the targets when it starts; energy flies to the slot page's bar. A kind
    // whose counter is not on this screen does not fly.
    if (Node* energy = canvas.FindDeep("EnergyBar")) manager.InitializeEnergyAnimation(*energy);
}

// The VIP animations of the slot page's queue: each shows a moment and hides by itself.
UIElement& VipBanner(Node& canvas, const std::string& name, const std::string& icon, const std::string& key) {
    // `name` serves both the node and the element in the "Animation" category, so whoever shows a
    // banner has to use the same word.
    Node& node = kit::Box(canvas, name, Place::Center({0, 260}, kVipBannerSize));
    auto& element = Element(node, name, "Animation");
    element.autoHide = kVipBannerOnScreen;
    element.inAnimations = {{UIAnimation::Kind::Scale, {-0.4f, -0.4f}, 0, Seconds{0.35}, Seconds{0}, Ease::OutBack},
                            {UIAnimation::Kind::Fade, {}, -1, Seconds{0.2}, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.3}, Seconds{0}, Ease::InQuad}};
    Glow(node, kVipBannerSize.x);
    kit::Plaque(node, "Back", Place::Center({0, -60}, {kVipBannerSize.x, 170}));
    Art(node, "Icon", icon, Place::Center({0, 110}, {200, 200}));
    Live(kit::Title(node, "Text", Place::Center({0, -60}, {kVipBannerSize.x - 60, 120}), MUtil::Tr(key), 52), key);
    return element;
}

void BuildVipAnimations(Node& canvas) {
    Node& holder = kit::Box(canvas, "VipCoins", Place::Fill());
    auto& effect = holder.Add<ChestItemsEffect>();
    effect._moneyToHudAnimation =
        Art(holder, "Coins", "items/item_money", Place::Center({0, 260}, kVipCoinsSize)).GetNode();
    // Both anchors point at the gold counter's coin. If the path finds nothing, they are left as
    // they were.
    if (Node* coin = canvas.Find("Header/Row/Gold/Coin")) {
        effect._toFlightToHUDAnimationAnchor = *coin;
        effect._vipToFlightToHUDAnimationAnchor = *coin;
    }
    UIElement& money = VipBanner(canvas, "MoneyToHUD", "items/item_money", "Chest.Vip.Money");
    // The coins set off as the money banner begins to come in, not when it has settled.
    money.onInStart.Subscribe(effect, [&effect] { effect.StartFlyToHud(); });
    VipBanner(canvas, "FuelLimitUnlock", "items/item_fuel", "Chest.Vip.Fuel");
    VipBanner(canvas, "ShieldLimitUnlock", "items/item_shield", "Chest.Vip.Shield");
}

}  // namespace

// Call this once the header and the slot page are in the canvas, because the targets of some
// flights are looked up during the build.
void BuildChestScreen(Node& canvas) {
    // The controller sits beside the screen, so that it hears every chest while the screen is hidden.
    Node& holder = kit::Box(canvas, "ChestScreen", Place::Fill());
    auto& controller = holder.Add<ChestController>();
    Node& screen = kit::Box(holder, "Chest", Place::Fill());
    auto& element = Element(screen, "Chest", "Main");
    element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.25}, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.3}, Seconds{0}, Ease::InQuad}};
    auto& background = kit::Fill(screen, "Background", kShade, Place::Fill());
    background.raycastTarget = false;
    controller._background = background;
    // The controller gets both shades to choose from: the dark one that the background starts
    // with, and a lighter one.
    controller._defaultColor = kShade;
    controller._transparentColor = kVipShade;
    BuildChestArt(screen, controller);
    for (const auto& entry : EnumNames<ItemType>::kNames) {
        // Cards are left out of this loop because BuildCards makes its own "Card" element in the
        // same "Chest" category.
        if (std::string(entry.first) == "Card") continue;
        Image& icon = BuildItem(screen, std::string(entry.first));
        if (std::string(entry.first) == "Avatar") controller._avatarImage = icon;
    }
    BuildCards(screen, controller);
    // The whole screen takes the tap that moves on; it changes nothing of the look.
    auto& area = kit::Fill(screen, "TapArea", kTapColor, Place::Fill());
    Button& tap = area.GetNode().Add<Button>();
    tap.normal.color = tap.pressed.color = kTapColor;
    tap.sinkScale = 1;
    tap.AddListener(controller, [&controller] { controller.Continue(); });
    // The hint stands just under the chest, so that a short window does not bring the chest's foot down onto it.
    Live(kit::Title(screen, "TapHint", Place::Center({0, kChestY - kChestSize.y / 2 - 60}, {900, 80}),
                    MUtil::Tr("Chest.TapHint"), 44),
         "Chest.TapHint");
    BuildFlights(canvas, canvas.Add<ChestManager>());
    BuildVipAnimations(canvas);
}

}  // namespace sr::scenes
